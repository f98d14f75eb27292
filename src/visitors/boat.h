#pragma once
// The boat that brings the visitors. What the enclosures' offline income reads of it: the
// stored visitor maximum and speed factor under its unique id.
#include <string>

#include "platform/engine/component.h"

namespace lumora {

class Boat : public Component {
 public:
  static constexpr const char* MAX_VISITOR_PPREF = "_MAX_VISITOR";
  static constexpr const char* VISITOR_SPEED_PPREF = "_VISITOR_SPEED";
  static constexpr int MIN_VISITOR_SPEED_FACTOR = 100;

  void Awake() override { GetUniqueId(); }
  std::string GetUniqueId();
  int GetMaxVisitorNumber();
  int GetVisitorSpeed();

 private:
  std::string uniqueId_;
};

}  // namespace lumora
