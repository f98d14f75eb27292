/*
 * Builds the scenery props and places them in a scene. CreateProp makes the object, asks PropMesh
 * for its geometry and adds a shadow-casting renderer; PropMesh runs the builder for the kind only
 * when that kind and style name have no mesh yet. The builders join simple solids, coloured mostly
 * from the PropStyle, around an origin at ground level, so a prop's position is the point where it
 * stands.
 */
#include "content/models/props.h"

#include <glm/gtc/quaternion.hpp>

#include "content/models/model_mesh.h"
#include "platform/engine/scene.h"
#include "platform/render/shapes.h"

namespace lumora {
namespace {

using models::Place;

Mesh RoundTree(const PropStyle& s) {
  Mesh m;
  m.Append(shapes::Cylinder(0.2f, 1.5f, s.trunk, 7));
  m.Append(shapes::Sphere(1.25f, s.foliage, 5, 8), Place({0.0f, 2.3f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.92f, 1.0f}));
  m.Append(shapes::Sphere(0.8f, s.foliageLight, 4, 7), Place({0.45f, 3.05f, 0.25f}, {0.0f, 20.0f, 0.0f}));
  m.Append(shapes::Sphere(0.65f, s.foliageLight, 4, 7), Place({-0.7f, 2.6f, -0.35f}));
  return m;
}

Mesh ConeTree(const PropStyle& s) {
  Mesh m;
  m.Append(shapes::Cylinder(0.18f, 0.9f, s.trunk, 6));
  // Each tier starts below the tip of the one under it: the first spans 0.7 to 2.4, the second
  // starts at 1.6 and the third at 2.45, under the second's tip at 3.1. With eight sides the shape
  // repeats every 45 degrees, so the 22 degree turn staggers the middle tier by about half a side.
  m.Append(shapes::Cone(1.25f, 1.7f, s.pine, 8), Place({0.0f, 0.7f, 0.0f}));
  m.Append(shapes::Cone(1.0f, 1.5f, models::Shade(s.pine, 0.08f), 8), Place({0.0f, 1.6f, 0.0f}, {0.0f, 22.0f, 0.0f}));
  m.Append(shapes::Cone(0.7f, 1.3f, models::Shade(s.pine, 0.16f), 8), Place({0.0f, 2.45f, 0.0f}, {0.0f, 45.0f, 0.0f}));
  return m;
}

Mesh PalmTree(const PropStyle& s) {
  Mesh m;
  // A trunk of short rings, each leaning a little further, ending in a crown of leaves.
  glm::vec3 at{0.0f};
  constexpr int RINGS = 6;
  for (int i = 0; i < RINGS; ++i) {
    float lean = 4.0f + 3.0f * static_cast<float>(i);
    float radius = 0.2f - 0.015f * static_cast<float>(i);
    glm::vec4 bark = i % 2 ? s.trunk : models::Shade(s.trunk, 0.12f);
    // A negative roll leans the ring towards +x, the same way the step below moves its base.
    m.Append(shapes::Cylinder(radius, 0.62f, bark, 7), Place(at, {0.0f, 0.0f, -lean}));
    float a = glm::radians(lean);
    // The step of 0.55 is shorter than the ring's 0.62, so neighbours overlap where the trunk
    // bends. The lean grows from 4 to 19 degrees, and after six rings the crown sits at about
    // (0.66, 3.22, 0).
    at += glm::vec3(0.55f * std::sin(a), 0.55f * std::cos(a), 0.0f);
  }
  constexpr int LEAVES = 7;
  for (int i = 0; i < LEAVES; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / LEAVES + 10.0f;
    // Seven leaves is an odd number, so the last and the first, side by side, are both light.
    glm::vec4 leaf = i % 2 ? s.foliage : s.foliageLight;
    // Leaves hang out from the crown, drooping towards their tips.
    glm::mat4 frond =
        Place(at, {0.0f, yaw, 0.0f}) * Place({0.0f, 0.0f, 0.0f}, {28.0f, 0.0f, 0.0f}) * Place({0.0f, 0.0f, 1.05f});
    // Read from the right, the frond matrix first shifts the 2.1 long box by half its length so
    // that one end meets the crown, then tilts it down by 28 degrees, then turns it to its yaw.
    // Without the shift the leaf would pivot about its middle.
    m.Append(shapes::Box({0.55f, 0.06f, 2.1f}, leaf), frond);
  }
  for (int i = 0; i < 3; ++i) {
    // In radians, unlike the leaves' yaw, because it goes to cos and sin and not to Place.
    float yaw = glm::radians(120.0f * static_cast<float>(i));
    m.Append(shapes::Sphere(0.14f, models::Rgb(0x6B4A2A), 3, 6),
             Place(at + glm::vec3(0.2f * std::cos(yaw), -0.15f, 0.2f * std::sin(yaw))));
  }
  return m;
}

Mesh AcaciaTree(const PropStyle& s) {
  Mesh m;
  m.Append(shapes::Cylinder(0.18f, 1.8f, s.trunk, 6), Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -8.0f}));
  // Both branches start on the leaning trunk, whose axis is at about x = 0.21 when y is 1.5.
  m.Append(shapes::Cylinder(0.1f, 1.0f, s.trunk, 5), Place({0.2f, 1.5f, 0.0f}, {0.0f, 0.0f, 40.0f}));
  m.Append(shapes::Cylinder(0.1f, 0.9f, s.trunk, 5), Place({0.2f, 1.5f, 0.0f}, {0.0f, 0.0f, -45.0f}));
  m.Append(shapes::Cylinder(1.6f, 0.35f, s.foliage, 9), Place({0.1f, 2.15f, 0.0f}));
  m.Append(shapes::Cylinder(1.1f, 0.3f, s.foliageLight, 8), Place({0.3f, 2.45f, 0.2f}));
  return m;
}

Mesh Bush(const PropStyle& s) {
  Mesh m;
  // Squashed to 0.51 high from its centre at 0.45, the sphere dips slightly into the ground, so no
  // gap shows under it.
  m.Append(shapes::Sphere(0.6f, s.foliage, 4, 7), Place({0.0f, 0.45f, 0.0f}, {}, {1.0f, 0.85f, 1.0f}));
  m.Append(shapes::Sphere(0.45f, s.foliageLight, 4, 7), Place({0.55f, 0.35f, 0.15f}));
  m.Append(shapes::Sphere(0.4f, models::Shade(s.foliage, -0.08f), 4, 7), Place({-0.45f, 0.3f, -0.2f}));
  return m;
}

Mesh Rock(const PropStyle& s) {
  Mesh m;
  m.Append(shapes::Sphere(0.7f, s.rock, 3, 6), Place({0.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 8.0f}, {1.3f, 0.75f, 1.0f}));
  m.Append(shapes::Sphere(0.4f, models::Shade(s.rock, 0.12f), 3, 5),
           Place({0.85f, 0.15f, 0.35f}, {0.0f, 30.0f, 0.0f}, {1.0f, 0.7f, 1.1f}));
  return m;
}

Mesh Flowers(const PropStyle& s) {
  Mesh m;
  const glm::vec4 stem = models::Rgb(0x3E8E3A);
  m.Append(shapes::Sphere(0.45f, models::Shade(stem, 0.1f), 3, 7), Place({0.0f, 0.0f, 0.0f}, {}, {1.2f, 0.35f, 1.0f}));
  constexpr glm::vec2 SPOTS[] = {{0.0f, 0.0f}, {0.35f, 0.2f}, {-0.3f, 0.25f}, {0.15f, -0.35f}, {-0.25f, -0.25f}};
  int i = 0;
  for (glm::vec2 spot : SPOTS) {
    float height = 0.35f + 0.08f * static_cast<float>(i % 3);
    // Colours repeat in order when the style has fewer than five; an empty list must be caught
    // first, since the modulo would divide by zero.
    glm::vec4 blossom =
        s.blossoms.empty() ? models::Rgb(0xFF6B81) : s.blossoms[static_cast<size_t>(i) % s.blossoms.size()];
    m.Append(shapes::Cylinder(0.025f, height, stem, 4), Place({spot.x, 0.0f, spot.y}));
    m.Append(shapes::Sphere(0.11f, blossom, 3, 6), Place({spot.x, height + 0.05f, spot.y}, {}, {1.0f, 0.6f, 1.0f}));
    m.Append(shapes::Sphere(0.04f, models::Rgb(0xFFE066), 2, 4), Place({spot.x, height + 0.1f, spot.y}));
    ++i;
  }
  return m;
}

Mesh Fence(const PropStyle& s) {
  Mesh m;
  constexpr float LENGTH = 3.0f;
  // The end posts stand at -1.4 and 1.4, so with their 0.16 width they stay inside the rails' ends
  // at 1.5, and sections set 3 apart join rail to rail.
  for (float x : {-LENGTH * 0.5f + 0.1f, 0.0f, LENGTH * 0.5f - 0.1f}) {
    m.Append(shapes::Box({0.16f, 1.0f, 0.16f}, s.fence), Place({x, 0.5f, 0.0f}));
    m.Append(shapes::Cone(0.12f, 0.14f, s.fence, 4), Place({x, 1.0f, 0.0f}, {0.0f, 45.0f, 0.0f}));
  }
  // Shifted to z = 0.06, the rails stand out 0.015 past the posts on the +z side only, which gives
  // the fence a front.
  for (float y : {0.45f, 0.8f})
    m.Append(shapes::Box({LENGTH, 0.12f, 0.07f}, models::Shade(s.fence, -0.06f)), Place({0.0f, y, 0.06f}));
  return m;
}

}  // namespace

// These names also begin the mesh keys, so two kinds with one name would share a mesh.
const char* PropName(PropKind kind) {
  switch (kind) {
    case PropKind::ROUND_TREE: return "RoundTree";
    case PropKind::CONE_TREE: return "ConeTree";
    case PropKind::PALM_TREE: return "PalmTree";
    case PropKind::ACACIA_TREE: return "AcaciaTree";
    case PropKind::BUSH: return "Bush";
    case PropKind::ROCK: return "Rock";
    case PropKind::FLOWERS: return "Flowers";
    case PropKind::FENCE: return "Fence";
  }
  return "Prop";
}

MeshHandle PropMesh(PropKind kind, const PropStyle& style) {
  // The key holds the style's name but not its colours: two styles of the same name get whichever
  // mesh was built first.
  std::string name = std::string(PropName(kind)) + "/" + style.name;
  return models::SharedMesh(name, [&] {
    switch (kind) {
      case PropKind::ROUND_TREE: return RoundTree(style);
      case PropKind::CONE_TREE: return ConeTree(style);
      case PropKind::PALM_TREE: return PalmTree(style);
      case PropKind::ACACIA_TREE: return AcaciaTree(style);
      case PropKind::BUSH: return Bush(style);
      case PropKind::ROCK: return Rock(style);
      case PropKind::FLOWERS: return Flowers(style);
      case PropKind::FENCE: return Fence(style);
    }
    // Reached only by a value outside the enum; the empty mesh is then registered under "Prop/"
    // and the style's name.
    return Mesh{};
  });
}

GameObject* CreateProp(Scene& scene, PropKind kind, const PropStyle& style, GameObject* parent, glm::vec3 position,
                       float yawDegrees, float scale) {
  GameObject* prop = scene.Create(PropName(kind), parent);
  prop->transform.localPosition = position;
  prop->transform.localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
  prop->transform.localScale = glm::vec3(scale);
  models::AddRenderer(prop, PropMesh(kind, style), true);
  return prop;
}

}  // namespace lumora
