#pragma once
// A text element of the interface. Its object name may be a text key, which the localization
// fills at scene start. Shaping and drawing come with the interface toolkit.
#include <string>

#include "platform/engine/component.h"

namespace lumora {

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}
  std::string text;
};

}  // namespace lumora
