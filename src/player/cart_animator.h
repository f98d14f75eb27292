#pragma once
// The cart's wheels: all of them roll, the front ones steer.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;

class CartAnimator : public Component {
 public:
  std::vector<Ref<GameObject>> frontWheels;
  std::vector<Ref<GameObject>> backWheels;

  // Rolls every wheel about its own x axis by velocity x frame time degrees, then turns each
  // front wheel toward destinationVector.
  void MoveWheels(float velocity, glm::vec3 destinationVector);
};

}  // namespace lumora
