/*
 * Builds event names by joining a prefix from the header to a value, and decides when a growing
 * animal count is worth an event.
 */
#include "services/ga_events.h"

#include <fmt/format.h>

namespace lumora {

std::string GAEvents::UNLOCK_ENCLOSURE(std::string_view enclosureName) {
  return fmt::format("{}{}", UNLOCKING_ENCLOSURE_PREFIX, enclosureName);
}
std::string GAEvents::TRAVEL_TO_ZONE(std::string_view zoneName) {
  return fmt::format("{}{}", TRAVEL_TO_ZONE_PREFIX, zoneName);
}
std::string GAEvents::TUTORIAL(int tutorialStepNumber) {
  return fmt::format("{}{}", TUTORIAL_PREFIX, tutorialStepNumber);
}
std::string GAEvents::NUMBER_OF_VISITORS(int numberOfVisitors) {
  return fmt::format("{}{}", NUMBER_OF_VISITORS_PREFIX, numberOfVisitors);
}
// The underscore goes between number and type, so a count of 20 starts "numberOfAnimals20_".
std::string GAEvents::NUMBER_OF_ANIMALS(int number, ResourceType animalType) {
  return fmt::format("{}{}_{}", NUMBER_OF_ANIMALS_PREFIX, number, NameOf(animalType));
}
// Integer division groups counts in tens: 9 gives 0 against 1 and is true, 10 gives 1 against 1
// and is false.
bool GAEvents::CrossesAnimalStep(int countBefore) {
  return countBefore / NUMBER_OF_ANIMALS_BETWEEN_EVENTS != (countBefore + 1) / NUMBER_OF_ANIMALS_BETWEEN_EVENTS;
}

}  // namespace lumora
