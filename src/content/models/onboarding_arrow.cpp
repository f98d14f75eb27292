#include "content/models/onboarding_arrow.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/models/model_mesh.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "player/player_manager.h"
#include "tutorial/onboarding_manager.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;
using models::Shade;

constexpr float TAU = 6.28318530717958647692f;
constexpr glm::vec4 ARROW = Rgb(0xFF8A1F);
constexpr glm::vec4 RIM = Rgb(0xFFFFFF);

// The arrow's outline seen from above, pointing along +z: a shaft and a broad head, as two
// convex pieces.
constexpr std::array<glm::vec2, 4> SHAFT = {glm::vec2{-0.17f, -0.5f}, glm::vec2{0.17f, -0.5f}, glm::vec2{0.17f, 0.12f},
                                            glm::vec2{-0.17f, 0.12f}};
constexpr std::array<glm::vec2, 3> HEAD = {glm::vec2{-0.42f, 0.1f}, glm::vec2{0.42f, 0.1f}, glm::vec2{0.0f, 0.62f}};

// A convex outline (x, z, in either winding) grown by scale about its centre and raised into a
// slab from y = bottom to y = top: its top and its sides, flat shaded.
template <size_t N>
void AddSlab(Mesh& m, const std::array<glm::vec2, N>& outline, float scale, float bottom, float top, glm::vec4 color) {
  glm::vec2 centre(0.0f);
  for (glm::vec2 p : outline) centre += p / static_cast<float>(N);
  auto at = [&](size_t i, float y) {
    glm::vec2 p = centre + (outline[i % N] - centre) * scale;
    return glm::vec3(p.x, y, p.y);
  };
  const glm::vec4 side = Shade(color, -0.2f);
  for (size_t i = 0; i < N; ++i) {
    glm::vec3 a = at(i, top), b = at(i + 1, top);
    // Wound so the normal faces up whichever way the outline runs.
    glm::vec3 c(centre.x, top, centre.y);
    if (glm::cross(b - a, c - a).y > 0.0f)
      models::AddTriangle(m, a, b, c, color);
    else
      models::AddTriangle(m, a, c, b, color);
    glm::vec3 a0 = at(i, bottom), b0 = at(i + 1, bottom);
    glm::vec3 outward = glm::vec3(a.x + b.x, 0.0f, a.z + b.z) * 0.5f - glm::vec3(centre.x, 0.0f, centre.y);
    if (glm::dot(glm::cross(b - a, a0 - a), outward) > 0.0f) {
      models::AddTriangle(m, a, b, a0, side);
      models::AddTriangle(m, b, b0, a0, side);
    } else {
      models::AddTriangle(m, a, a0, b, side);
      models::AddTriangle(m, b, a0, b0, side);
    }
  }
}

// Orange on a white rim, thin, so it reads as painted on the ground but stands a little.
Mesh GroundArrowMesh() {
  Mesh m;
  AddSlab(m, SHAFT, 1.0f, 0.0f, 0.05f, ARROW);
  AddSlab(m, HEAD, 1.0f, 0.0f, 0.05f, ARROW);
  // The rim: the same outline a little larger, a little lower.
  std::array<glm::vec2, 4> shaftRim = SHAFT;
  for (glm::vec2& p : shaftRim) p = glm::vec2(p.x * 1.45f, p.y * 1.1f);
  AddSlab(m, shaftRim, 1.0f, -0.01f, 0.03f, RIM);
  AddSlab(m, HEAD, 1.25f, -0.01f, 0.03f, RIM);
  return m;
}

// Pointing down: a cone under a short shaft, capped in white so its top reads from above.
Mesh DownArrowMesh() {
  Mesh m;
  m.Append(shapes::Cone(0.5f, 0.7f, ARROW, 14), Place({0.0f, 0.7f, 0.0f}, {180.0f, 0.0f, 0.0f}));
  m.Append(shapes::Cylinder(0.2f, 0.65f, ARROW, 12), Place({0.0f, 0.68f, 0.0f}));
  m.Append(shapes::Cylinder(0.22f, 0.06f, RIM, 12), Place({0.0f, 1.33f, 0.0f}));
  m.Append(shapes::Cylinder(0.52f, 0.05f, RIM, 14), Place({0.0f, 0.68f, 0.0f}));
  return m;
}

// The ground arrow steps out of the way while the keeper aims: the view is then over his
// shoulder, and the arrow at his feet would lie across the bottom of it.
class HiddenWhileHunting : public Component {
 public:
  Ref<PlayerManager> keeper;
  Ref<MeshRenderer> look;
  void LateUpdate() override {
    if (!look) return;
    bool hunting = keeper && keeper->GetGamePhase() == GamePhase::HUNTING;
    if (look->enabled() == hunting) look->SetEnabled(!hunting);
  }
};

Animation* Play(GameObject* object, AnimationClip clip) {
  auto* animation = object->AddComponent<Animation>(std::vector<AnimationClip>{std::move(clip)});
  animation->playAutomatically = true;
  return animation;
}

// The ground arrow nudges forward and back and breathes, as if beckoning.
AnimationClip Beckon() {
  constexpr float LENGTH = 1.2f;
  return models::Clip("Beckon", LENGTH, WrapMode::Loop,
                      {models::Track("", TrackProperty::LocalPosition,
                                     [](float t) {
                                       return glm::vec3(0.0f, ONBOARDING_ARROW_LIFT,
                                                        ONBOARDING_ARROW_AHEAD + 0.14f * std::sin(TAU * t / LENGTH));
                                     }),
                       models::Track("", TrackProperty::LocalScale, [](float t) {
                         float s = 1.0f + 0.07f * std::sin(TAU * t / LENGTH + 0.6f);
                         return glm::vec3(s, 1.0f, s);
                       })});
}

// Two bounces and one slow turn per loop, so the loop closes seamlessly.
AnimationClip Bounce(float height) {
  constexpr float LENGTH = 2.0f;
  return models::Clip(
      "Bounce", LENGTH, WrapMode::Loop,
      {models::Track(
           "", TrackProperty::LocalPosition,
           [height](float t) { return glm::vec3(0.0f, height + 0.35f * std::abs(std::sin(TAU * t / LENGTH)), 0.0f); }),
       models::Track("", TrackProperty::LocalRotation,
                     [](float t) { return glm::vec3(0.0f, 360.0f * t / LENGTH, 0.0f); })});
}

AnimationClip Breathe() {
  constexpr float LENGTH = 1.6f;
  return models::Clip("Pulse", LENGTH, WrapMode::Loop, {models::Track("", TrackProperty::LocalScale, [](float t) {
                        float s = 1.0f + 0.06f * std::sin(TAU * t / LENGTH);
                        return glm::vec3(s, 1.0f, s);
                      })});
}

}  // namespace

GameObject* BuildOnboardingArrow(Scene& scene, GameObject* keeper) {
  // On the keeper's own object, not on his turning figure: the rotator sets its world heading
  // itself every frame, and the figure's turns must not carry it round.
  GameObject* holder = scene.Create(ONBOARDING_ARROW_OBJECT, keeper);
  auto* rotator = holder->AddComponent<OnboardingArrowRotator>();
  GameObject* arrow = scene.Create(ONBOARDING_ARROW_MESH_OBJECT, holder);
  arrow->transform.localPosition = {0.0f, ONBOARDING_ARROW_LIFT, ONBOARDING_ARROW_AHEAD};
  auto* look = arrow->AddComponent<HiddenWhileHunting>();
  look->look = models::AddRenderer(arrow, models::SharedMesh("Onboarding/GroundArrow", GroundArrowMesh), false);
  look->keeper = keeper->GetComponent<PlayerManager>();
  Play(arrow, Beckon());
  arrow->SetActive(false);
  rotator->arrow = arrow;
  return holder;
}

GameObject* BuildGroundRing(Scene& scene, const char* name, GameObject* parent, glm::vec3 at, float radius) {
  GameObject* ring = scene.Create(name, parent);
  ring->transform.localPosition = at;
  // One mesh per size: rings of the same radius share it.
  std::string mesh = "Onboarding/GroundRing" + std::to_string(static_cast<int>(std::lround(radius * 100.0f)));
  models::AddRenderer(
      ring, models::SharedMesh(mesh, [radius] { return shapes::Ring(radius - 0.14f, radius, GROUND_RING_COLOR, 32); }),
      false);
  Play(ring, Breathe());
  return ring;
}

GameObject* BuildRingArrow(Scene& scene, GameObject* ring, float height) {
  GameObject* arrow = scene.Create(RING_ARROW_OBJECT, ring);
  arrow->transform.SetSiblingIndex(0);  // the tutorial takes the ring's first child as its arrow
  arrow->transform.localPosition = {0.0f, height, 0.0f};
  models::AddRenderer(arrow, models::SharedMesh("Onboarding/DownArrow", DownArrowMesh), true);
  Play(arrow, Bounce(height));
  arrow->SetActive(false);
  return arrow;
}

}  // namespace lumora
