#include "content/models/helicopter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "content/models/island.h"
#include "content/models/model_mesh.h"
#include "content/models/onboarding_arrow.h"
#include "content/zoo/floor_dressing.h"
#include "core/game_names.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/shapes.h"
#include "travel/travel.h"
#include "ui/ui_manager.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;
using models::Shade;
using models::Track;

constexpr glm::vec4 PAINT = Rgb(0xEF4B3F);
constexpr glm::vec4 GLASS = Rgb(0x9FE3FF);
constexpr glm::vec4 ROTOR = Rgb(0xFFC93C);
constexpr glm::vec4 METAL = Rgb(0x3E4A52);
constexpr glm::vec4 WHITE = Rgb(0xFFFFFF);
constexpr glm::vec4 PAD = Rgb(0x4A5A70);
constexpr glm::vec4 RING = Rgb(0xFFC93C);

// Heights above the ground: the pad sits just over the floor tiles, the helicopter on the pad.
constexpr float PAD_TOP = 0.1f;
constexpr glm::vec3 MAST_TOP{0.0f, 2.02f, 0.1f};
constexpr glm::vec3 TAIL_ROTOR_AT{0.1f, 1.55f, -2.62f};
constexpr glm::vec3 DOOR_HINGE{0.79f, 1.02f, 0.3f};
constexpr float BLADE_LENGTH = 1.75f;
// The whole toy a little smaller than the keeper would need, so it fits its pad.
constexpr float MODEL_SCALE = 0.92f;
// The tip of the tutorial's arrow over the pad, above the main rotor.
constexpr float HELICOPTER_RING_ARROW_HEIGHT = 2.6f;

// ---- meshes ------------------------------------------------------------------------------------

// The pad: a slate disc with a white "H" across the helicopter's length.
Mesh PadMesh() {
  Mesh m;
  m.Append(shapes::Disc(HELICOPTER_PAD_RADIUS - 0.12f, PAD, 28));
  m.Append(shapes::Ring(HELICOPTER_PAD_RADIUS - 0.34f, HELICOPTER_PAD_RADIUS - 0.26f, Shade(PAD, 0.25f), 28),
           Place({0.0f, 0.004f, 0.0f}));
  const glm::vec3 stroke{0.18f, 0.01f, 1.1f};
  m.Append(shapes::Box(stroke, WHITE), Place({-0.36f, 0.008f, 0.0f}));
  m.Append(shapes::Box(stroke, WHITE), Place({0.36f, 0.008f, 0.0f}));
  m.Append(shapes::Box({0.72f, 0.01f, 0.18f}, WHITE), Place({0.0f, 0.008f, 0.0f}));
  return m;
}

// Everything that does not move on its own: skids, cabin, windows, boom, fins, mast.
Mesh FuselageMesh() {
  Mesh m;
  // Skids on two struts each, their front ends turned up.
  for (float x : {-0.62f, 0.62f}) {
    m.Append(shapes::Capsule(0.06f, 2.0f, METAL, 2, 8), Place({x, 0.07f, -0.9f}, {90.0f, 0.0f, 0.0f}));
    for (float z : {-0.45f, 0.5f})
      m.Append(shapes::Cylinder(0.05f, 0.5f, METAL, 6), Place({x, 0.07f, z}, {0.0f, 0.0f, x > 0 ? 18.0f : -18.0f}));
  }
  // The cabin: a round red body with a glass bubble in front and windows on its sides.
  m.Append(shapes::Sphere(0.85f, PAINT, 8, 14), Place({0.0f, 1.05f, 0.1f}, {}, {0.95f, 0.85f, 1.15f}));
  // The bubble rises over the cabin's front, so it shows from above and behind too.
  m.Append(shapes::Sphere(0.66f, GLASS, 7, 12),
           Place({0.0f, 1.3f, 0.45f}, {-12.0f, 0.0f, 0.0f}, {0.95f, 0.85f, 0.95f}));
  m.Append(shapes::RoundedBox({0.05f, 0.34f, 0.48f}, 0.1f, GLASS, 2), Place({-0.79f, 1.2f, -0.02f}));
  m.Append(shapes::Cylinder(0.83f, 0.08f, WHITE, 14), Place({0.0f, 0.72f, 0.1f}, {}, {0.93f, 1.0f, 1.12f}));
  // The engine cover and the mast.
  m.Append(shapes::RoundedBox({0.5f, 0.24f, 0.8f}, 0.12f, Shade(PAINT, -0.12f), 3), Place({0.0f, 1.74f, -0.25f}));
  m.Append(shapes::Cylinder(0.08f, MAST_TOP.y - 1.7f, METAL, 8), Place({0.0f, 1.7f, MAST_TOP.z}));
  // The tail boom, rising a little to its fins.
  m.Append(shapes::Cylinder(0.15f, 2.1f, PAINT, 10), Place({0.0f, 1.12f, -0.55f}, {-84.0f, 0.0f, 0.0f}));
  m.Append(shapes::Sphere(0.16f, PAINT, 4, 8), Place({0.0f, 1.34f, -2.63f}));
  m.Append(shapes::RoundedBox({0.07f, 0.7f, 0.46f}, 0.03f, ROTOR, 2),
           Place({0.0f, 1.62f, -2.62f}, {-22.0f, 0.0f, 0.0f}));
  m.Append(shapes::RoundedBox({0.08f, 0.16f, 0.47f}, 0.03f, WHITE, 2),
           Place({0.0f, 1.93f, -2.74f}, {-22.0f, 0.0f, 0.0f}));
  m.Append(shapes::RoundedBox({0.95f, 0.05f, 0.26f}, 0.1f, WHITE, 2), Place({0.0f, 1.32f, -2.25f}));
  return m;
}

// The door on the keeper's side, hanging from its front edge; its window matches the other side's.
Mesh DoorMesh() {
  Mesh m;
  m.Append(shapes::RoundedBox({0.05f, 0.6f, 0.56f}, 0.12f, Shade(PAINT, 0.06f), 2), Place({0.0f, 0.0f, -0.28f}));
  m.Append(shapes::RoundedBox({0.04f, 0.28f, 0.38f}, 0.1f, GLASS, 2), Place({0.02f, 0.12f, -0.28f}));
  m.Append(shapes::Box({0.06f, 0.04f, 0.14f}, METAL), Place({0.04f, -0.08f, -0.44f}));
  return m;
}

Mesh MainRotorMesh() {
  Mesh m;
  m.Append(shapes::Sphere(0.13f, METAL, 4, 8));
  for (int i = 0; i < 3; ++i)
    m.Append(shapes::Box({0.2f, 0.035f, BLADE_LENGTH}, ROTOR),
             Place({}, {0.0f, 120.0f * static_cast<float>(i), 0.0f}) *
                 Place({0.0f, 0.03f, 0.1f + BLADE_LENGTH * 0.5f}, {0.0f, 0.0f, 4.0f}));
  return m;
}

// Two blades in the plane of the fin, turning about x.
Mesh TailRotorMesh() {
  Mesh m;
  m.Append(shapes::Sphere(0.06f, METAL, 3, 6));
  m.Append(shapes::Box({0.03f, 0.62f, 0.09f}, WHITE), Place({0.03f, 0.0f, 0.0f}));
  return m;
}

GameObject* Part(Scene& scene, const char* name, GameObject* parent, glm::vec3 at, std::string_view mesh,
                 Mesh (*build)()) {
  GameObject* part = scene.Create(name, parent);
  part->transform.localPosition = at;
  models::AddRenderer(part, models::SharedMesh(mesh, build), true);
  return part;
}

// ---- the take-off ------------------------------------------------------------------------------

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The rotors get up to speed in their first second, then keep turning flat out.
constexpr float SPIN_UP_SECONDS = 1.0f;

// Degrees turned after t seconds of a spin that grows evenly to topSpeed degrees a second.
float SpunAngle(float t, float topSpeed) {
  if (t <= SPIN_UP_SECONDS) return 0.5f * topSpeed * t * t / SPIN_UP_SECONDS;
  return 0.5f * topSpeed * SPIN_UP_SECONDS + topSpeed * (t - SPIN_UP_SECONDS);
}

AnimationClip SpinUp(glm::vec3 axis, float topSpeed) {
  return {
      "SpinUp",
      HELICOPTER_TAKE_OFF_SECONDS,
      WrapMode::ClampForever,
      {Track("", TrackProperty::LocalRotation, [axis, topSpeed](float t) { return axis * SpunAngle(t, topSpeed); })}};
}

// Lift-off once the rotors bite, a hover that dips the nose, then away forward and up, out of view.
constexpr float LIFT_START = 0.7f;
constexpr float LIFT_END = 1.5f;
constexpr float HOVER_HEIGHT = 2.4f;
constexpr glm::vec2 FLIGHT{22.0f, 14.0f};  // forward, up: where the flight ends, past the top of the view

glm::vec3 FlightPosition(float t) {
  float y = HOVER_HEIGHT * SmoothStep((t - LIFT_START) / (LIFT_END - LIFT_START));
  float z = 0.0f;
  if (t > LIFT_END) {
    float u = (t - LIFT_END) / (HELICOPTER_TAKE_OFF_SECONDS - LIFT_END);
    y += FLIGHT.y * u * u;
    z = FLIGHT.x * u * u;
  }
  return {0.0f, y, z};
}

glm::vec3 FlightTilt(float t) {
  float pitch = 12.0f * SmoothStep((t - 1.1f) / 0.5f);
  if (t > LIFT_END) pitch += 8.0f * std::min(1.0f, (t - LIFT_END) / 0.6f);
  // A little sway while it leaves the ground.
  float sway = 3.0f * std::sin(9.0f * t) * SmoothStep((t - LIFT_START) / 0.3f) * (1.0f - SmoothStep((t - 1.6f) / 0.4f));
  return {pitch, 0.0f, sway};
}

AnimationClip TakeOff() {
  return {
      "TakeOff",
      HELICOPTER_TAKE_OFF_SECONDS,
      WrapMode::ClampForever,
      {Track("", TrackProperty::LocalPosition, FlightPosition), Track("", TrackProperty::LocalRotation, FlightTilt)}};
}

// The door swings open as the keeper climbs in and shuts behind him before the rotors bite.
AnimationClip Boarding() {
  return {"Boarding",
          0.7f,
          WrapMode::ClampForever,
          {AnimationTrack{"",
                          TrackProperty::LocalRotation,
                          Interpolation::Linear,
                          {{0.0f, glm::vec3(0.0f)},
                           {0.18f, glm::vec3(0.0f, -95.0f, 0.0f)},
                           {0.45f, glm::vec3(0.0f, -95.0f, 0.0f)},
                           {0.7f, glm::vec3(0.0f)}}}}};
}

// The ring round the pad breathes a little, so the spot reads as one to step on.
AnimationClip Pulse() {
  return {"Pulse", 1.6f, WrapMode::Loop, {Track("", TrackProperty::LocalScale, [](float t) {
            float s = 1.0f + 0.05f * std::sin(glm::two_pi<float>() * t / 1.6f);
            return glm::vec3(s, 1.0f, s);
          })}};
}

Animation* Animate(GameObject* object, AnimationClip clip) {
  return object->AddComponent<Animation>(std::vector<AnimationClip>{std::move(clip)});
}

}  // namespace

// On the plaza's paving, so the pad lies on the floor's top rather than in it.
glm::vec3 ZooHelicopterPad() { return {-2.5f, GROUND_HEIGHT + FLOOR_TOP, -4.0f}; }

Helicopter BuildHelicopter(Scene& scene, glm::vec3 pad, float yaw, UIManager* ui) {
  Helicopter h;
  h.root = scene.Create(HELICOPTER_OBJECT);
  h.root->transform.localPosition = pad;
  h.root->transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  h.travel = h.root->AddComponent<TravelAnimationManager>();

  GameObject* landing = scene.Create(HELICOPTER_LANDING_PAD, h.root);
  landing->transform.localPosition = {0.0f, PAD_TOP - 0.02f, 0.0f};
  models::AddRenderer(landing, models::SharedMesh("Helicopter/Pad", PadMesh), false);
  // Stepping on the pad opens the travel panel.
  landing->layer = Layer::KeeperTrigger;
  auto* trigger = landing->AddComponent<BoxCollider>();
  trigger->isStatic = true;
  trigger->isTrigger = true;
  trigger->center = {0.0f, 1.0f, 0.0f};
  trigger->size = {HELICOPTER_TRIGGER_HALF_SIDE * 2.0f, 2.0f, HELICOPTER_TRIGGER_HALF_SIDE * 2.0f};
  landing->AddComponent<TravelPanelOpener>()->uIManager = ui;

  GameObject* circle = scene.Create(HELICOPTER_CIRCLE, h.root);
  circle->transform.localPosition = {0.0f, PAD_TOP - 0.01f, 0.0f};
  models::AddRenderer(
      circle,
      models::SharedMesh("Helicopter/Ring",
                         [] { return shapes::Ring(HELICOPTER_PAD_RADIUS - 0.14f, HELICOPTER_PAD_RADIUS, RING, 32); }),
      false);
  Animation* pulse = Animate(circle, Pulse());
  pulse->playAutomatically = true;
  // The tutorial's arrow over the pad, clear of the rotor; the circle's first child.
  BuildRingArrow(scene, circle, HELICOPTER_RING_ARROW_HEIGHT);

  h.body = scene.Create(HELICOPTER_BODY, h.root);
  h.body->transform.localPosition = {0.0f, PAD_TOP, 0.0f};
  h.body->transform.localScale = glm::vec3(MODEL_SCALE);
  Part(scene, "Fuselage", h.body, glm::vec3(0.0f), "Helicopter/Fuselage", FuselageMesh);
  GameObject* door = Part(scene, "Door", h.body, DOOR_HINGE, "Helicopter/Door", DoorMesh);
  GameObject* rotor = Part(scene, "MainRotor", h.body, MAST_TOP, "Helicopter/MainRotor", MainRotorMesh);
  rotor->transform.localRotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  GameObject* tail = Part(scene, "TailRotor", h.body, TAIL_ROTOR_AT, "Helicopter/TailRotor", TailRotorMesh);
  tail->transform.localRotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1.0f, 0.0f, 0.0f));

  h.travel->helicopterAnimations = {
      Animate(door, Boarding()),
      Animate(rotor, SpinUp({0.0f, 1.0f, 0.0f}, 1500.0f)),
      Animate(tail, SpinUp({1.0f, 0.0f, 0.0f}, 2600.0f)),
      Animate(h.body, TakeOff()),
  };
  return h;
}

void ClearDressingUnderPad(Scene& scene, GameObject* floors, glm::vec3 pad) {
  if (!floors) return;
  // The helicopter's footprint with its rotor's reach, across and along it.
  constexpr glm::vec2 HALF_FOOTPRINT{HELICOPTER_PAD_RADIUS + 0.5f, 3.0f};
  for (Transform* floor : floors->transform.children())
    for (Transform* item : floor->children()) {
      GameObject* object = item->gameObject();
      if (object->GetComponent<NavMeshSource>()) continue;  // paths and floors stay
      glm::vec3 d = item->position() - pad;
      if (std::abs(d.x) > HALF_FOOTPRINT.x || std::abs(d.z) > HALF_FOOTPRINT.y) continue;
      object->SetActive(false);
      scene.Destroy(object);
    }
}

}  // namespace lumora
