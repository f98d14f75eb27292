/*
 * Holds one process-wide layer matrix and forwards ray tests and transform syncs to the current
 * engine's physics world. The matrix setters bump a version that each body compares with its own
 * at its next sync, so a rule change reaches existing colliders then, not at once. Layer names
 * serve lookups and masks only.
 */
#include "platform/physics/physics.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/physics/physics_system.h"

namespace lumora {
namespace {

struct LayerMatrix {
  std::array<uint32_t, Layer::Count> meets{};  // bit b of row a: layers a and b meet
  std::array<std::string, Layer::Count> names;
  uint32_t triggersOnly = 0;
  uint32_t version = 1;

  LayerMatrix() { Reset(); }
  void Reset() {
    meets.fill(~0u);
    names.fill({});
    names[Layer::Default] = "default";
    triggersOnly = 0;
    // Counts on instead of restarting, so bodies synced before the reset still see a change.
    ++version;
  }
  // Writes both rows to keep the matrix symmetric, which lets LayersMeet read just one: Set(1, 3,
  // false) clears bit 3 of row 1 and bit 1 of row 3.
  void Set(int a, int b, bool meet) {
    if (meet) {
      meets[a] |= 1u << b;
      meets[b] |= 1u << a;
    } else {
      meets[a] &= ~(1u << b);
      meets[b] &= ~(1u << a);
    }
  }
};

LayerMatrix& Matrix() {
  static LayerMatrix matrix;
  return matrix;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Layer::Count; }

}  // namespace

bool LayersMeet(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (Matrix().meets[a] >> b) & 1u;
}

bool LayerMeetsTriggersOnly(int layer) { return ValidLayer(layer) && ((Matrix().triggersOnly >> layer) & 1u); }

uint32_t LayerMatrixVersion() { return Matrix().version; }

int Physics::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  for (size_t i = 0; i < Matrix().names.size(); ++i)
    if (Matrix().names[i] == name) return static_cast<int>(i);
  return -1;
}

// The view points into the stored name and is good only until that layer is renamed or the matrix
// reset.
std::string_view Physics::LayerToName(int layer) {
  if (!ValidLayer(layer)) return {};
  return Matrix().names[static_cast<size_t>(layer)];
}

void Physics::NameLayer(int layer, std::string_view name) {
  if (ValidLayer(layer)) Matrix().names[static_cast<size_t>(layer)] = std::string(name);
}

void Physics::SetLayerMeetsTriggersOnly(int layer, bool only) {
  if (!ValidLayer(layer)) return;
  uint32_t bit = 1u << layer;
  Matrix().triggersOnly = only ? (Matrix().triggersOnly | bit) : (Matrix().triggersOnly & ~bit);
  ++Matrix().version;
}

// Unknown names add no bit; names of layers 0 and 3 give 1 | 8 = 9.
int Physics::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // An unchanged pair must not bump the version, which would make every enabled body leave and
  // re-enter the world.
  if (!ValidLayer(a) || !ValidLayer(b) || GetIgnoreLayerCollision(a, b) == ignore) return;
  Matrix().Set(a, b, !ignore);
  ++Matrix().version;
}

// An out-of-range layer counts as ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !LayersMeet(a, b); }

void Physics::ResetLayerCollisions() { Matrix().Reset(); }

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
  return Engine::Current().physics().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, hitTriggers);
}

void Physics::SyncTransforms() { Engine::Current().physics().SyncAll(); }

}  // namespace lumora
