/*
 * Copies the food level of the feeder in close-up to the gauge each frame, finding that feeder
 * through the static FoodFiller::feeding; it reads the feeder and enclosure without changing
 * either.
 */
#include "zoo/feeding_gauge.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tutorial/onboarding_manager.h"
#include "zoo/enclos.h"
#include "zoo/food_filler.h"

namespace lumora {

void FeedingGauge::LateUpdate() {
  FoodFiller* filler = FoodFiller::feeding.Get();
  Enclos* enclosure = filler ? filler->enclosure.Get() : nullptr;
  bool shown = enclosure && filler->GetFeedingPhase() == FeedingPhase::FEEDING;
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
  if (!shown) return;
  int food = enclosure->GetCurrentFood();
  // The floor of 1 keeps the division defined; 1250 of 2500 gives a fill of 0.5.
  int capacity = std::max(1, enclosure->GetMaxFoodCapacity());
  if (fillBar) fillBar->fillAmount = std::clamp(static_cast<float>(food) / static_cast<float>(capacity), 0.0f, 1.0f);
  if (foodText) foodText->text = fmt::format("{}/{}", food, capacity);
  if (instruction) {
    bool tutorialSaysIt = static_cast<bool>(OnboardingManager::instance);
    if (instruction->activeSelf() == tutorialSaysIt) instruction->SetActive(!tutorialSaysIt);
  }
}

}  // namespace lumora
