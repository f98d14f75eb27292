#include "tutorial/onboarding_manager.h"

namespace lumora {
Ref<OnboardingManager> OnboardingManager::instance;
}
