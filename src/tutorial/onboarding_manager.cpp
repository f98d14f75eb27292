#include "tutorial/onboarding_manager.h"
#include "platform/engine/shared_state.h"

namespace lumora {
Ref<OnboardingManager> OnboardingManager::instance;
[[maybe_unused]] const bool onboardingManagerResets = SharedState::Register(&OnboardingManager::ResetStatics);
}  // namespace lumora
