#pragma once
// What a species model is made of: a body at its hip height with limbs, a head, a tail and a
// trunk hanging from it, each a shared mesh around its own pivot. The species looks fill one in;
// the rig builds the objects and the clips from it.
#include <glm/glm.hpp>
#include <vector>

#include "core/resource_type.h"
#include "platform/render/mesh.h"

namespace lumora::species {

struct Limb {
  const char* name;
  glm::vec3 at;  // the joint, from the body's pivot
  MeshHandle mesh;
  float phase = 0.0f;  // in cycles: legs that step together share it
  bool arm = false;    // swings less, folds forward when asleep
};

enum class Gait {
  Stride,   // legs swing, the body bobs
  Waddle,   // short steps, the body rocks side to side
  Slither,  // no legs: the body weaves
};

struct Rig {
  float bodyY = 1.0f;      // the body's pivot above the feet
  float lieRoll = 90.0f;   // 0: on its belly
  float sleepNod = 18.0f;  // degrees the head drops when asleep
  MeshHandle body;
  MeshHandle head;
  glm::vec3 headAt{0.0f};
  MeshHandle tail;
  glm::vec3 tailAt{0.0f};
  MeshHandle trunk;  // hangs from the head
  glm::vec3 trunkAt{0.0f};
  std::vector<Limb> limbs;
  Gait gait = Gait::Stride;
  float stepSeconds = 1.0f;  // one walk cycle
  float swing = 26.0f;       // degrees of a walking leg
};

// The rig of a species other than GOLD.
Rig RigOf(ResourceType species);

}  // namespace lumora::species
