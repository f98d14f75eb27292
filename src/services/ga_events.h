/*
 * Holds the fixed analytics event names and the prefixes from which the static methods build the
 * variable ones. The struct has no state, so callers use it without an object and pass the
 * returned string on to the analytics service.
 */
#pragma once
// The one place where analytics event names are made.
#include <string>
#include <string_view>

#include "core/resource_type.h"

namespace lumora {

struct GAEvents {
  static constexpr const char* UNLOCKING_ENCLOSURE_PREFIX = "enclosure_";
  static constexpr const char* TRAVEL_TO_ZONE_PREFIX = "Travel_";
  static constexpr const char* MAX_GOLD_REACHED = "MAX_GOLD_REACHED";
  static constexpr const char* PLAYER_GOLD = "PLAYER_GOLD";
  static constexpr const char* TUTORIAL_PREFIX = "tutorial_";
  static constexpr const char* NUMBER_OF_VISITORS_PREFIX = "numberOfVisitors_";
  // Has no trailing underscore, unlike the other prefixes: the number follows it directly.
  static constexpr const char* NUMBER_OF_ANIMALS_PREFIX = "numberOfAnimals";
  // Divisor in CrossesAnimalStep, so it must stay above zero; with 10, the steps lie at 10, 20, 30
  // and so on.
  static constexpr int NUMBER_OF_ANIMALS_BETWEEN_EVENTS = 10;
  static constexpr const char* FILL_ALL_FEEDERS_FEATURE_USAGE = "FILL_ALL_FEEDERS_USAGE";
  static constexpr const char* COLLECT_ALL_MONEY_FEATURE_USAGE = "COLLECT_ALL_MONEY_USAGE";
  static constexpr const char* CART_UNLOCKED = "CART_UNLOCKED";

  static std::string UNLOCK_ENCLOSURE(std::string_view enclosureName);
  static std::string TRAVEL_TO_ZONE(std::string_view zoneName);
  static std::string TUTORIAL(int tutorialStepNumber);
  static std::string NUMBER_OF_VISITORS(int numberOfVisitors);
  static std::string NUMBER_OF_ANIMALS(int number, ResourceType animalType);
  // True when going from count to count + 1 crosses a multiple of the step.
  static bool CrossesAnimalStep(int countBefore);
};

}  // namespace lumora
