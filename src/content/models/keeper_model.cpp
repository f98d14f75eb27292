/*
 * Builds the keeper's figure, cart, speed trail and camera in code from simple shapes and hangs
 * them in the scene. The mesh functions model each part around its pivot, and BuildKeeperModel
 * places those pivots in a hierarchy whose object names must match the track paths of the clips.
 * The Animator sits on Body and runs a state machine driven by velocity, Cart, Victory and
 * VictorySpeed. Each public builder expects an object that already belongs to a scene. The cart
 * and the trail start inactive, so they stay hidden until something switches them on.
 */
#include "content/models/keeper_model.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

#include "content/models/model_mesh.h"
#include "platform/animation/animator.h"
#include "platform/animation/trail_renderer.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "player/cart_animator.h"

namespace lumora {
namespace {

using models::Clip;
using models::Place;
using models::Rgb;
using models::Track;

constexpr glm::vec4 SHIRT = Rgb(0x43A84A);
constexpr glm::vec4 SHORTS = Rgb(0xD2A86A);
constexpr glm::vec4 CAP = Rgb(0xFF8A1F);
constexpr glm::vec4 SKIN = Rgb(0xF7C9A1);
constexpr glm::vec4 SHOES = Rgb(0x5A3A20);
constexpr glm::vec4 BELT = Rgb(0x6B4423);
constexpr glm::vec4 HAIR = Rgb(0x7A4A24);
constexpr glm::vec4 EYES = Rgb(0x2A2A30);
constexpr glm::vec4 BADGE = Rgb(0xFFD54F);

// Tied to the leg mesh: the shoe's centre at -0.66 less half its 0.12 height puts the sole at
// -0.72, so a hip at 0.72 sets the foot on y = 0. Change one and the other has to follow.
constexpr float HIP_HEIGHT = 0.72f;
// The skull's sphere reaches down to 0.22 - 0.24 = -0.02 from here, which is 0.54 above the hips,
// just where the neck cylinder starts, so no gap shows.
constexpr glm::vec3 NECK{0.0f, 0.56f, 0.0f};      // from the hips
// The shirt's half width is 0.26 and the sleeve's radius 0.095, so at 0.31 the sleeve starts at
// 0.215 and sinks a little into the torso.
constexpr glm::vec3 SHOULDER{0.31f, 0.5f, 0.0f};  // from the hips
constexpr float HIP_SPREAD = 0.13f;

// Parts hang from their pivots: a leg from the hip, an arm from the shoulder, the head sits
// on the neck. The figure faces +z with its right side towards +x, as the camera sees it.
Mesh Leg() {
  Mesh m;
  m.Append(shapes::Cylinder(0.13f, 0.3f, SHORTS, 8), Place({0.0f, -0.3f, 0.0f}));
  // The shin runs from -0.64 up to -0.26, 0.04 inside the shorts, which end at -0.3. The leg is
  // one rigid mesh without a knee.
  m.Append(shapes::Cylinder(0.085f, 0.38f, SKIN, 7), Place({0.0f, -0.64f, 0.0f}));
  m.Append(shapes::RoundedBox({0.2f, 0.12f, 0.3f}, 0.06f, SHOES, 2), Place({0.0f, -0.66f, 0.04f}));
  return m;
}

Mesh Torso() {
  Mesh m;
  m.Append(shapes::RoundedBox({0.52f, 0.56f, 0.32f}, 0.12f, SHIRT, 3), Place({0.0f, 0.3f, 0.0f}));
  // Wider and deeper than the shirt by 0.02, so the belt stands 0.01 proud on each side instead of
  // sharing the shirt's faces.
  m.Append(shapes::RoundedBox({0.54f, 0.08f, 0.34f}, 0.12f, BELT, 3), Place({0.0f, 0.06f, 0.0f}));
  m.Append(shapes::Box({0.1f, 0.1f, 0.03f}, BADGE), Place({0.12f, 0.42f, 0.16f}));
  m.Append(shapes::Cylinder(0.085f, 0.1f, SKIN, 7), Place({0.0f, 0.54f, 0.0f}));
  return m;
}

Mesh Head() {
  Mesh m;
  m.Append(shapes::Sphere(0.24f, SKIN, 6, 10), Place({0.0f, 0.22f, 0.0f}));
  // Set back by 0.06, the hair reaches only z = 0.185 at its middle, where the skin reaches about
  // 0.23, so the face stays clear.
  m.Append(shapes::Sphere(0.245f, HAIR, 5, 10), Place({0.0f, 0.29f, -0.06f}));
  for (float x : {-0.085f, 0.085f}) m.Append(shapes::Sphere(0.035f, EYES, 3, 6), Place({x, 0.24f, 0.215f}));
  m.Append(shapes::Sphere(0.045f, models::Shade(SKIN, -0.08f), 3, 6), Place({0.0f, 0.18f, 0.24f}));
  m.Append(shapes::Cylinder(0.255f, 0.1f, CAP, 10), Place({0.0f, 0.33f, 0.0f}));
  // Flattened to half its height, the crown rises 0.1275 above 0.42, so the cap tops out at about
  // 0.55.
  m.Append(shapes::Sphere(0.255f, CAP, 4, 10), Place({0.0f, 0.42f, 0.0f}, {}, {1.0f, 0.5f, 1.0f}));
  m.Append(shapes::RoundedBox({0.34f, 0.035f, 0.24f}, 0.08f, models::Shade(CAP, -0.1f), 2),
           Place({0.0f, 0.35f, 0.24f}));
  return m;
}

Mesh Arm() {
  Mesh m;
  m.Append(shapes::Cylinder(0.095f, 0.2f, SHIRT, 7), Place({0.0f, -0.2f, 0.0f}));
  m.Append(shapes::Capsule(0.072f, 0.42f, SKIN, 2, 7), Place({0.0f, -0.5f, 0.0f}));
  m.Append(shapes::Sphere(0.085f, SKIN, 3, 7), Place({0.0f, -0.5f, 0.0f}));
  return m;
}

// An empty mesh handle gives a bare object without a renderer, which is how the accessory mounts
// are made.
GameObject* Part(Scene& scene, const char* name, GameObject* parent, glm::vec3 at, MeshHandle mesh, bool castShadow) {
  GameObject* part = scene.Create(name, parent);
  part->transform.localPosition = at;
  if (mesh) models::AddRenderer(part, mesh, castShadow);
  return part;
}

// A positive angle swings a hanging limb towards +x, so the right arm takes +ARM_ROLL and the left
// arm -ARM_ROLL to lean outward.
glm::quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

constexpr float ARM_ROLL = 8.0f;  // the arms hang a little away from the body
constexpr float TAU = 6.28318530717958647692f;
// The walk clip holds one full cycle in one second, so its playback rate equals cycles a second: a
// velocity of 4.6 gives 4.6 * 0.39, about 1.8.
constexpr float WALK_CYCLES_PER_UNIT = 0.39f;  // steps per unit of "velocity", about 1.8 a second on foot

// Paths start below Body, the object with the Animator, and repeat the names given in
// BuildKeeperModel. The arms lie under the torso and rise with it; the legs are its siblings and
// do not.
constexpr const char* LEFT_LEG = "Rig/LeftLeg";
constexpr const char* RIGHT_LEG = "Rig/RightLeg";
constexpr const char* TORSO = "Rig/Torso";
constexpr const char* LEFT_ARM = "Rig/Torso/LeftArm";
constexpr const char* RIGHT_ARM = "Rig/Torso/RightArm";
constexpr TrackProperty ROT = TrackProperty::LocalRotation;
constexpr TrackProperty POS = TrackProperty::LocalPosition;

// Legs and arms swing in opposition; the torso bobs twice a cycle.
AnimationClip WalkClip() {
  auto swing = [](float amplitude, float phase) {
    return [amplitude, phase](float t) { return glm::vec3(amplitude * std::sin(TAU * t + phase), 0.0f, 0.0f); };
  };
  // A rotation track gives all three angles, so the resting roll is repeated here; with 0 the arms
  // would hang straight down while walking.
  auto arm = [](float amplitude, float roll) {
    return [amplitude, roll](float t) { return glm::vec3(amplitude * std::sin(TAU * t), 0.0f, roll); };
  };
  return Clip("Walk", 1.0f, WrapMode::Loop,
              {Track(LEFT_LEG, ROT, swing(32.0f, 0.0f)), Track(RIGHT_LEG, ROT, swing(32.0f, TAU * 0.5f)),
               Track(LEFT_ARM, ROT, arm(28.0f, -ARM_ROLL)), Track(RIGHT_ARM, ROT, arm(-28.0f, ARM_ROLL)),
               Track(TORSO, POS, [](float t) {
                 // The absolute value makes two rises out of one sine: the torso peaks at 0.72 +
                 // 0.035 = 0.755 at both t = 0.25 and t = 0.75. The track holds a full local
                 // position, hence the hip height in it.
                 return glm::vec3(0.0f, HIP_HEIGHT + 0.035f * std::abs(std::sin(TAU * t)), 0.0f);
               })});
}

// Breathing: the torso rises a little and the arms drift out and back.
AnimationClip IdleClip() {
  // The sines divide t by this length, so they complete one whole turn and the loop closes without
  // a jump. The arms drift between 6 and 10 degrees. The constant leg tracks bring the legs
  // upright again after a walk or a seat.
  constexpr float LENGTH = 2.4f;
  auto arm = [](float side) {
    return [side](float t) { return glm::vec3(0.0f, 0.0f, side * (ARM_ROLL + 2.0f * std::sin(TAU * t / LENGTH))); };
  };
  return Clip("Idle", LENGTH, WrapMode::Loop,
              {Track(TORSO, POS,
                     [](float t) { return glm::vec3(0.0f, HIP_HEIGHT + 0.012f * std::sin(TAU * t / LENGTH), 0.0f); }),
               Track(LEFT_ARM, ROT, arm(-1.0f)), Track(RIGHT_ARM, ROT, arm(1.0f)),
               Track(LEFT_LEG, ROT, [](float) { return glm::vec3(0.0f); }),
               Track(RIGHT_LEG, ROT, [](float) { return glm::vec3(0.0f); })});
}

// Seated at the wheel: thighs forward, hands on the steering wheel.
AnimationClip CartClip() {
  // A limb hangs along -y, so a negative x angle lifts it towards +z: -84 lays the legs almost
  // level. The arms' rolls have the opposite signs to their resting ones, which brings the hands
  // inward.
  constexpr float LENGTH = 1.6f;
  return Clip("Cart", LENGTH, WrapMode::Loop,
              {Track(LEFT_LEG, ROT, [](float) { return glm::vec3(-84.0f, 0.0f, 0.0f); }),
               Track(RIGHT_LEG, ROT, [](float) { return glm::vec3(-84.0f, 0.0f, 0.0f); }),
               Track(LEFT_ARM, ROT, [](float) { return glm::vec3(-58.0f, 0.0f, 6.0f); }),
               Track(RIGHT_ARM, ROT, [](float) { return glm::vec3(-58.0f, 0.0f, -6.0f); }),
               Track(TORSO, POS,
                     [](float t) { return glm::vec3(0.0f, HIP_HEIGHT + 0.01f * std::sin(TAU * t / LENGTH), 0.0f); })});
}

// Both arms thrown up and waving, with a hop.
AnimationClip VictoryClip() {
  constexpr float LENGTH = 1.7f;
  auto arm = [](float side) {
    return [side](float t) {
      // Raises the arms over the first 0.2 seconds, so the cheer starts from the resting roll. At
      // t = 0.1 raise is 0.5 and the wave is at its peak, giving 8 + 0.5 * 152 = 84 degrees; from
      // 0.2 on the arms wave between 136 and 160.
      float raise = std::min(1.0f, t / 0.2f);
      return glm::vec3(0.0f, 0.0f, side * (ARM_ROLL + raise * (140.0f + 12.0f * std::sin(TAU * t * 2.5f))));
    };
  };
  return Clip("Victory", LENGTH, WrapMode::Once,
              {Track(LEFT_ARM, ROT, arm(-1.0f)), Track(RIGHT_ARM, ROT, arm(1.0f)),
               Track(TORSO, POS,
                     [](float t) {
                       // Cutting off the negative half leaves a hop of 0.425 seconds and an equal
                       // rest on the ground. Two periods of 0.85 fill the 1.7 second clip, so it
                       // ends back at hip height. The legs use the same curve to swing forward in
                       // time with the hop.
                       return glm::vec3(0.0f, HIP_HEIGHT + 0.22f * std::max(0.0f, std::sin(TAU * t / 0.85f)), 0.0f);
                     }),
               Track(LEFT_LEG, ROT,
                     [](float t) { return glm::vec3(-10.0f * std::max(0.0f, std::sin(TAU * t / 0.85f)), 0.0f, 0.0f); }),
               Track(RIGHT_LEG, ROT, [](float t) {
                 return glm::vec3(-10.0f * std::max(0.0f, std::sin(TAU * t / 0.85f)), 0.0f, 0.0f);
               })});
}

// States refer to clips, parameters and other states by their strings, so renaming one means
// changing each place that uses it here.
AnimatorController KeeperAnimatorController() {
  AnimatorController c;
  c.parameters = {{"velocity", AnimatorParameterType::Float, 0.0f},
                  {"Cart", AnimatorParameterType::Bool, 0.0f},
                  {"Victory", AnimatorParameterType::Trigger, 0.0f},
                  {"VictorySpeed", AnimatorParameterType::Float, 1.0f}};
  c.clips = {IdleClip(), WalkClip(), CartClip(), VictoryClip()};
  AnimatorTransition toCart{"Cart", {{"Cart", ConditionMode::If}}, false, 1.0f, 0.1f};
  // Idle and Walk switch around a velocity of 0.1 with strict comparisons, so exactly 0.1 changes
  // nothing. Cart and Victory both lead back to Idle only: a keeper who cheers while Cart is set
  // passes through Idle and takes toCart from there.
  c.states = {
      {"Idle", "Idle", 1.0f, "", {toCart, {"Walk", {{"velocity", ConditionMode::Greater, 0.1f}}, false, 1.0f, 0.12f}}},
      {"Walk",
       "Walk",
       WALK_CYCLES_PER_UNIT,
       "velocity",
       {toCart, {"Idle", {{"velocity", ConditionMode::Less, 0.1f}}, false, 1.0f, 0.15f}}},
      {"Cart", "Cart", 1.0f, "", {{"Idle", {{"Cart", ConditionMode::IfNot}}, false, 1.0f, 0.1f}}},
      {"Victory", "Victory", 1.0f, "VictorySpeed", {{"Idle", {}, true, 1.0f, 0.15f}}},
  };
  // The cheer waits for its end before the seat or the walk take over again.
  c.anyStateTransitions = {{"Victory", {{"Victory", ConditionMode::If}}, false, 1.0f, 0.1f}};
  c.defaultState = "Idle";
  return c;
}

constexpr glm::vec4 CART_BODY = Rgb(0xE8413C);
constexpr glm::vec4 CART_TRIM = Rgb(0xFFFFFF);
constexpr glm::vec4 TYRE = Rgb(0x2B2B30);
constexpr glm::vec4 HUB = Rgb(0xD9DDE2);
constexpr glm::vec4 SEAT = Rgb(0x3A3F4A);
constexpr float WHEEL_RADIUS = 0.3f;
constexpr float WHEEL_WIDTH = 0.22f;
// The height equals the wheel's radius, so the tyres touch the cart's y = 0. Across, a tyre spans
// 0.51 to 0.73 against the body's half width of 0.55, so it tucks in slightly and mostly stands
// outside.
constexpr glm::vec3 FRONT_WHEEL{0.62f, WHEEL_RADIUS, 0.72f};
constexpr glm::vec3 BACK_WHEEL{0.62f, WHEEL_RADIUS, -0.7f};

// The driver sits left of the middle, where the seated body lands.
Mesh Chassis() {
  Mesh m;
  m.Append(shapes::RoundedBox({1.1f, 0.3f, 2.0f}, 0.14f, CART_BODY, 3), Place({0.0f, 0.42f, 0.05f}));
  m.Append(shapes::RoundedBox({1.0f, 0.22f, 0.5f}, 0.1f, models::Shade(CART_BODY, 0.08f), 3),
           Place({0.0f, 0.62f, 0.8f}));
  m.Append(shapes::Box({1.14f, 0.06f, 2.04f}, CART_TRIM), Place({0.0f, 0.3f, 0.05f}));
  // The seat's top is at 0.6 + 0.05 = 0.65, where the backrest begins (0.9 - 0.25). The seat and
  // steering parts share x = -0.238, so a sideways move has to change all four.
  m.Append(shapes::RoundedBox({0.46f, 0.1f, 0.5f}, 0.06f, SEAT, 2), Place({-0.238f, 0.6f, -0.2f}));
  m.Append(shapes::RoundedBox({0.46f, 0.5f, 0.1f}, 0.06f, SEAT, 2), Place({-0.238f, 0.9f, -0.45f}));
  m.Append(shapes::Cylinder(0.03f, 0.42f, SEAT, 6), Place({-0.238f, 0.62f, 0.42f}, {-35.0f, 0.0f, 0.0f}));
  m.Append(shapes::Cylinder(0.14f, 0.03f, SEAT, 10), Place({-0.238f, 0.96f, 0.6f}, {-55.0f, 0.0f, 0.0f}));
  for (float x : {-0.4f, 0.4f}) m.Append(shapes::Sphere(0.07f, Rgb(0xFFF3B0), 3, 6), Place({x, 0.5f, 1.06f}));
  return m;
}

// Centred on its axle, which runs along x.
Mesh Wheel() {
  Mesh m;
  // A cylinder runs up from its base; the -90 degree roll lays it along +x, and starting half a
  // width to the left centres it on the axle.
  m.Append(shapes::Cylinder(WHEEL_RADIUS, WHEEL_WIDTH, TYRE, 12),
           Place({-WHEEL_WIDTH * 0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -90.0f}));
  // The hub is 0.02 longer than the tyre and starts 0.01 further out, so it shows on both faces
  // and the same mesh serves either side of the cart.
  m.Append(shapes::Cylinder(WHEEL_RADIUS * 0.5f, WHEEL_WIDTH + 0.02f, HUB, 8),
           Place({-WHEEL_WIDTH * 0.5f - 0.01f, 0.0f, 0.0f}, {0.0f, 0.0f, -90.0f}));
  return m;
}

}  // namespace

GameObject* BuildKeeperModel(GameObject* keeper) {
  Scene& scene = *keeper->scene();
  MeshHandle leg = models::SharedMesh("Keeper/Leg", Leg);
  MeshHandle arm = models::SharedMesh("Keeper/Arm", Arm);
  MeshHandle torso = models::SharedMesh("Keeper/Torso", Torso);
  MeshHandle head = models::SharedMesh("Keeper/Head", Head);

  GameObject* holder = scene.Create("Holder", keeper);
  GameObject* bodyPivot = scene.Create("Body", holder);
  bodyPivot->transform.localPosition = KEEPER_BODY_POSITION;
  bodyPivot->transform.localScale = glm::vec3(KEEPER_BODY_SCALE);
  GameObject* body = scene.Create("Rig", bodyPivot);
  // Undoes Body's offset and scale: a point p in the rig becomes (p - position) / scale in Body,
  // and Body's own transform turns that back into p. The figure therefore keeps its measures in
  // the holder's space while Body has this pose. KEEPER_BODY_SCALE must not be zero.
  body->transform.localPosition = -KEEPER_BODY_POSITION / KEEPER_BODY_SCALE;
  body->transform.localScale = glm::vec3(1.0f / KEEPER_BODY_SCALE);
  // The legs reach the ground, so their shadows sit under the feet.
  Part(scene, "LeftLeg", body, {-HIP_SPREAD, HIP_HEIGHT, 0.0f}, leg, true);
  Part(scene, "RightLeg", body, {HIP_SPREAD, HIP_HEIGHT, 0.0f}, leg, true);
  GameObject* chest = Part(scene, "Torso", body, {0.0f, HIP_HEIGHT, 0.0f}, torso, false);
  GameObject* leftArm = Part(scene, "LeftArm", chest, {-SHOULDER.x, SHOULDER.y, SHOULDER.z}, arm, false);
  // The same resting roll as in the clips, so the arms already hang right before a clip poses
  // them.
  leftArm->transform.localRotation = Roll(-ARM_ROLL);
  GameObject* rightArm = Part(scene, "RightArm", chest, SHOULDER, arm, false);
  rightArm->transform.localRotation = Roll(ARM_ROLL);
  GameObject* skull = Part(scene, "Head", chest, NECK, head, false);

  // Mounts for accessories, with nothing to draw. The head and face mounts hang from the skull and
  // the body mount from the chest, so what they carry follows the torso's motion. The body mount
  // lies at z = -0.17, just behind the shirt's back at -0.16.
  Part(scene, "HeadAccesoryHolder", skull, {0.0f, 0.5f, 0.0f}, {}, false);
  Part(scene, "FaceAccesoryHolder", skull, {0.0f, 0.24f, 0.25f}, {}, false);
  Part(scene, "BodyAccesoryHolder", chest, {0.0f, 0.32f, -0.17f}, {}, false);
  bodyPivot->AddComponent<Animator>(KeeperAnimatorController());
  return holder;
}

GameObject* BuildKeeperCart(GameObject* holder) {
  Scene& scene = *holder->scene();
  MeshHandle wheel = models::SharedMesh("Keeper/CartWheel", Wheel);
  GameObject* cart = scene.Create("Buggy", holder);
  Part(scene, "Chassis", cart, glm::vec3(0.0f), models::SharedMesh("Keeper/Cart", Chassis), true);
  auto* wheels = cart->AddComponent<CartAnimator>();
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors only the position: side -1 turns the front wheel's x of 0.62 into -0.62 and leaves
    // height and length alone. The mesh needs no mirroring, being symmetric about its middle.
    glm::vec3 flip{side, 1.0f, 1.0f};
    wheels->frontWheels.emplace_back(
        Part(scene, side < 0 ? "FrontLeftWheel" : "FrontRightWheel", cart, FRONT_WHEEL * flip, wheel, false));
    wheels->backWheels.emplace_back(
        Part(scene, side < 0 ? "BackLeftWheel" : "BackRightWheel", cart, BACK_WHEEL * flip, wheel, false));
  }
  cart->SetActive(false);
  return cart;
}

GameObject* BuildSpeedTrail(GameObject* keeper) {
  GameObject* object = keeper->scene()->Create("SpeedTrail", keeper);
  object->transform.localPosition = {0.0f, 0.25f, 0.0f};
  auto* trail = object->AddComponent<TrailRenderer>();
  trail->time = 0.45f;
  trail->minVertexDistance = 0.15f;
  trail->startWidth = 0.7f;
  trail->startColor = {0.55f, 0.95f, 1.0f, 0.85f};
  // The same colour as the start with alpha 0, so the tail fades out without shifting in hue.
  trail->endColor = {0.55f, 0.95f, 1.0f, 0.0f};
  object->SetActive(false);
  return object;
}

Camera* AddKeeperCamera(GameObject* keeper) {
  // Hangs from the keeper itself, not from the holder, so it moves and turns with the keeper while
  // a turn of the holder alone leaves the view still.
  GameObject* object = keeper->scene()->Create("Main Camera", keeper);
  object->tag = "MainCamera";
  object->transform.localPosition = KEEPER_CAMERA_OFFSET;
  object->transform.localRotation = glm::angleAxis(glm::radians(KEEPER_CAMERA_PITCH), glm::vec3(1.0f, 0.0f, 0.0f));
  auto* camera = object->AddComponent<Camera>();
  camera->fieldOfView = KEEPER_CAMERA_FOV;
  return camera;
}

}  // namespace lumora
