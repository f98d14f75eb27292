#pragma once
// The collision world as the game sees it (Bullet's collision world underneath, no dynamics):
// named layers and which layers meet, colliders, trigger volumes, ray tests and the capsule
// character controller.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace lumora {

class PhysicsSystem;

// Layers: GameObject::layer holds the index. The game names its own layers and says which
// meet at start-up; until then every layer meets every other and only 0 has a name.
namespace Layer {
inline constexpr int Default = 0;  // "default"
inline constexpr int Count = 32;
}  // namespace Layer

inline constexpr int ALL_LAYERS = ~0;

class Physics {
 public:
  // The layer's index for its name, letter for letter, or -1.
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string_view> names);
  static void NameLayer(int layer, std::string_view name);
  // The layer collision matrix: whether colliders of two layers meet (triggers and blocking).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // Colliders of the layer only ever meet triggers (crowds that need no collisions of their own).
  static void SetLayerMeetsTriggersOnly(int layer, bool only = true);
  // Every layer meets every other, none but 0 has a name: what the game then registers.
  static void ResetLayerCollisions();

  struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    class Collider* collider = nullptr;
    float distance = 0.0f;
  };
  // The nearest hit of enabled, non-trigger colliders on the masked layers (triggers only when
  // hitTriggers), within maxDistance.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask = ALL_LAYERS, bool hitTriggers = false);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask = ALL_LAYERS,
                      bool hitTriggers = false);
  // Colliders follow their transforms at the physics step; after moving scenery during a frame,
  // this makes ray tests see the new poses at once.
  static void SyncTransforms();
};

// A collider follows its object's transform. Disabling it (or deactivating its object) drops
// its overlap pairs at once: their Exits go out at the next dispatch, and enabling it again
// reports Enter again for everything inside.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  // Scenery that stays where it is built (floors, fences, props, a pad's volume): two static
  // colliders never pair, and the physics step only checks that its transforms and fields are
  // as they were instead of syncing it. Moved, scaled or changed all the same, it follows.
  bool isStatic = false;
  Bounds bounds() const;  // world space
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Body;
  Body* body() const { return body_; }
  // Creation order: trigger events go out in this order.
  uint64_t serial() const { return serial_; }

 protected:
  // What the shape is made of, besides the object's scale: a change rebuilds the shape.
  using ShapeKey = std::array<float, 8>;
  virtual ShapeKey shapeKey() const = 0;
  virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }
  // Makes the body's shape from the current fields and the object's lossy scale.
  virtual void BuildShape() = 0;
  void ShapeChanged();
  Body* body_ = nullptr;
  PhysicsSystem* system_ = nullptr;  // the world its body belongs to
  friend class PhysicsSystem;

 private:
  uint64_t serial_;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

 protected:
  ShapeKey shapeKey() const override;
  glm::vec3 shapeCenter() const override { return center; }
  void BuildShape() override;
};

class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

 protected:
  ShapeKey shapeKey() const override;
  glm::vec3 shapeCenter() const override { return center; }
  void BuildShape() override;
};

// Y-aligned; height includes both caps.
class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f, 0.9f, 0.0f};
  float radius = 0.4f;
  float height = 1.8f;

 protected:
  ShapeKey shapeKey() const override;
  glm::vec3 shapeCenter() const override { return center; }
  void BuildShape() override;
};

// Triangles in the object's local space; SetMesh replaces them (a baked pose, a floor).
class MeshCollider : public Collider {
 public:
  void SetMesh(const Mesh& mesh);
  const Mesh& mesh() const { return mesh_; }

 protected:
  ShapeKey shapeKey() const override;
  void BuildShape() override;

 private:
  Mesh mesh_;
  uint32_t meshChanges_ = 0;
};

// Moves a capsule with collide-and-slide against solid scenery (never triggers): the part of a
// displacement into a wall or the ground is removed and the rest kept.
class CharacterController : public Component {
 public:
  float radius = 0.4f;
  float height = 1.8f;
  glm::vec3 center{0.0f, 0.9f, 0.0f};
  float skinWidth = 0.08f;
  int layerMask = ALL_LAYERS;  // what blocks it (its own layer's matrix row applies too)

  void OnEnable() override;
  // Returns true when it touched something below it (grounded).
  bool Move(glm::vec3 displacement);
  bool isGrounded() const { return grounded_; }
  glm::vec3 velocity() const { return velocity_; }

 private:
  bool grounded_ = false;
  glm::vec3 velocity_{0.0f};
};

}  // namespace lumora
