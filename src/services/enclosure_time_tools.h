#pragma once
// The food forecast: enclosures registered as the zoo is left.
#include <string>
#include <vector>

namespace lumora {

class Enclos;

class EnclosureTimeTools {
 public:
  static void RegisterEnclosure(Enclos& enclos);
  static std::vector<std::string> registeredIds;
  static void ResetStatics() { registeredIds.clear(); }
};

}  // namespace lumora
