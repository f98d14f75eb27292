#pragma once
// The store-review request: what the start-up calls.
#include "platform/engine/component.h"

namespace lumora {

class ApplicationReviewManager : public Component {
 public:
  void Init() { ++initCount; }
  int initCount = 0;
};

}  // namespace lumora
