#include "content/models/species_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <utility>

#include "content/models/model_mesh.h"
#include "content/models/species_rig.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"

namespace lumora {
namespace {

using models::Clip;
using models::Track;
using species::Gait;
using species::Rig;

constexpr float TAU = 6.28318530717958647692f;
constexpr TrackProperty ROT = TrackProperty::LocalRotation;
constexpr TrackProperty POS = TrackProperty::LocalPosition;
constexpr float RUN_PACE = 1.9f;  // a run cycle is this much quicker than a walk cycle

std::string LimbPath(const species::Limb& limb) { return fmt::format("Body/{}", limb.name); }

// A cycle of the gait: `vigour` 1 walks, above it runs. The limbs swing, the body bobs or
// rocks, the head nods and the tail and trunk sway.
AnimationClip Cycle(const Rig& rig, const char* name, float length, float vigour) {
  std::vector<AnimationTrack> tracks;
  const float bodyY = rig.bodyY;
  for (const species::Limb& limb : rig.limbs) {
    float amplitude = rig.swing * vigour * (limb.arm ? 0.7f : 1.0f);
    float phase = limb.phase;
    tracks.push_back(Track(LimbPath(limb).c_str(), ROT, [=](float t) {
      return glm::vec3(amplitude * std::sin(TAU * (t / length + phase)), 0.0f, 0.0f);
    }));
  }
  switch (rig.gait) {
    case Gait::Stride:
      tracks.push_back(Track("Body", POS, [=](float t) {
        float lift = bodyY * 0.025f * vigour * vigour;
        return glm::vec3(0.0f, bodyY + lift * std::abs(std::sin(TAU * t / length)), 0.0f);
      }));
      tracks.push_back(Track("Body", ROT, [=](float t) {
        return glm::vec3(2.0f * vigour * std::sin(TAU * 2.0f * t / length), 0.0f, 0.0f);
      }));
      break;
    case Gait::Waddle:
      tracks.push_back(Track("Body", POS, [=](float t) {
        return glm::vec3(0.0f, bodyY + bodyY * 0.04f * std::abs(std::sin(TAU * t / length)), 0.0f);
      }));
      tracks.push_back(Track(
          "Body", ROT, [=](float t) { return glm::vec3(0.0f, 0.0f, 9.0f * vigour * std::sin(TAU * t / length)); }));
      break;
    case Gait::Slither:
      tracks.push_back(Track("Body", POS, [=](float) { return glm::vec3(0.0f, bodyY, 0.0f); }));
      tracks.push_back(Track(
          "Body", ROT, [=](float t) { return glm::vec3(0.0f, 12.0f * vigour * std::sin(TAU * t / length), 0.0f); }));
      break;
  }
  const bool weave = rig.gait == Gait::Slither;
  if (rig.head)
    tracks.push_back(Track("Body/Head", ROT, [=](float t) {
      float yaw = weave ? -16.0f * vigour * std::sin(TAU * t / length) : 0.0f;
      return glm::vec3(4.0f * vigour * std::sin(TAU * 2.0f * t / length + 1.0f), yaw, 0.0f);
    }));
  if (rig.tail)
    tracks.push_back(Track(
        "Body/Tail", ROT, [=](float t) { return glm::vec3(0.0f, 18.0f * vigour * std::sin(TAU * t / length), 0.0f); }));
  if (rig.trunk)
    tracks.push_back(Track("Body/Head/Trunk", ROT, [=](float t) {
      return glm::vec3(10.0f * vigour * std::sin(TAU * t / length), 0.0f, 0.0f);
    }));
  return Clip(name, length, WrapMode::Loop, std::move(tracks));
}

// Breathing in place: the body rises a little, the head looks about, the tail sways.
AnimationClip IdleClip(const Rig& rig) {
  constexpr float LENGTH = 3.0f;
  const float bodyY = rig.bodyY;
  std::vector<AnimationTrack> tracks;
  tracks.push_back(Track(
      "Body", POS, [=](float t) { return glm::vec3(0.0f, bodyY + bodyY * 0.01f * std::sin(TAU * t / LENGTH), 0.0f); }));
  if (rig.head)
    tracks.push_back(Track("Body/Head", ROT, [](float t) {
      return glm::vec3(3.0f * std::sin(TAU * t / LENGTH), 12.0f * std::sin(TAU * t / LENGTH * 0.5f), 0.0f);
    }));
  if (rig.tail)
    tracks.push_back(Track("Body/Tail", ROT,
                           [](float t) { return glm::vec3(0.0f, 14.0f * std::sin(TAU * t * 2.0f / LENGTH), 0.0f); }));
  if (rig.trunk)
    tracks.push_back(Track("Body/Head/Trunk", ROT, [](float t) {
      return glm::vec3(-12.0f * std::max(0.0f, std::sin(TAU * t / LENGTH)), 0.0f, 0.0f);
    }));
  return Clip("Idle", LENGTH, WrapMode::Loop, std::move(tracks));
}

// Where the sleep clip ends: the body on its side (or its belly), the legs limp, the head down.
struct SleepPose {
  float roll, nod;
  static constexpr float TAIL = 25.0f, TRUNK = -20.0f, ARM = -30.0f, LEG = 18.0f, SPLAY = 88.0f;
  // On its side the legs fold a little; on its belly they splay out sideways.
  glm::vec3 Fold(const species::Limb& limb) const {
    if (roll == 0.0f && !limb.arm) return {0.0f, 0.0f, limb.at.x > 0.0f ? SPLAY : -SPLAY};
    return {limb.arm ? ARM : (limb.at.z > 0.0f ? -LEG : LEG), 0.0f, 0.0f};
  }
};

glm::mat4 Turn(glm::vec3 at, glm::vec3 degrees) {
  return glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(EulerDegreesToQuat(degrees));
}

// The lowest point of the sleeping figure below the body's pivot, so that it rests on the
// ground whatever sticks out of its side.
float LowestAsleep(const Rig& rig, const SleepPose& pose) {
  float lowest = 0.0f;
  auto reach = [&](MeshHandle handle, const glm::mat4& m) {
    if (const Mesh* mesh = MeshLibrary::Get(handle))
      for (const auto& v : mesh->vertices) lowest = std::min(lowest, (m * glm::vec4(v.position, 1.0f)).y);
  };
  const glm::mat4 body = Turn(glm::vec3(0.0f), {0.0f, 0.0f, pose.roll});
  reach(rig.body, body);
  for (const species::Limb& limb : rig.limbs) reach(limb.mesh, body * Turn(limb.at, pose.Fold(limb)));
  const glm::mat4 head = body * Turn(rig.headAt, {pose.nod, 0.0f, 0.0f});
  reach(rig.head, head);
  reach(rig.trunk, head * Turn(rig.trunkAt, {SleepPose::TRUNK, 0.0f, 0.0f}));
  reach(rig.tail, body * Turn(rig.tailAt, {0.0f, SleepPose::TAIL, 0.0f}));
  return lowest;
}

// Down onto its side over most of the clip, then still: the legs go limp, the head rests.
AnimationClip SleepClip(const Rig& rig) {
  constexpr float LENGTH = SPECIES_SLEEP_SECONDS;
  auto ease = [](float t) {
    float u = std::clamp(t / (LENGTH * 0.85f), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
  };
  const SleepPose pose{rig.lieRoll, rig.sleepNod};
  const float bodyY = rig.bodyY, lieY = -LowestAsleep(rig, pose), roll = pose.roll, nod = pose.nod;
  std::vector<AnimationTrack> tracks;
  tracks.push_back(Track("Body", POS, [=](float t) { return glm::vec3(0.0f, glm::mix(bodyY, lieY, ease(t)), 0.0f); }));
  tracks.push_back(Track("Body", ROT, [=](float t) { return glm::vec3(0.0f, 0.0f, roll * ease(t)); }));
  for (const species::Limb& limb : rig.limbs) {
    glm::vec3 fold = pose.Fold(limb);
    tracks.push_back(Track(LimbPath(limb).c_str(), ROT, [=](float t) { return fold * ease(t); }));
  }
  if (rig.head)
    tracks.push_back(Track("Body/Head", ROT, [=](float t) { return glm::vec3(nod * ease(t), 0.0f, 0.0f); }));
  if (rig.tail)
    tracks.push_back(
        Track("Body/Tail", ROT, [=](float t) { return glm::vec3(0.0f, SleepPose::TAIL * ease(t), 0.0f); }));
  if (rig.trunk)
    tracks.push_back(
        Track("Body/Head/Trunk", ROT, [=](float t) { return glm::vec3(SleepPose::TRUNK * ease(t), 0.0f, 0.0f); }));
  return Clip("Sleep_death", LENGTH, WrapMode::ClampForever, std::move(tracks));
}

AnimatorController Controller(const Rig& rig, bool canRun) {
  AnimatorController c;
  c.parameters = {{"isWalking", AnimatorParameterType::Bool, 0.0f},
                  {"isRunning", AnimatorParameterType::Bool, 0.0f},
                  {"isDead", AnimatorParameterType::Bool, 0.0f},
                  {"Speed", AnimatorParameterType::Float, 0.0f}};
  c.clips = {IdleClip(rig), Cycle(rig, "Walk", rig.stepSeconds, 1.0f),
             Cycle(rig, "Run", rig.stepSeconds / RUN_PACE, canRun ? 1.6f : 1.2f), SleepClip(rig)};
  using C = AnimatorCondition;
  const C notDead{"isDead", ConditionMode::IfNot};
  const C running{"isRunning", ConditionMode::If}, notRunning{"isRunning", ConditionMode::IfNot};
  const C walking{"isWalking", ConditionMode::If}, notWalking{"isWalking", ConditionMode::IfNot};
  const C moving{"Speed", ConditionMode::Greater, 0.1f}, still{"Speed", ConditionMode::Less, 0.1f};
  // One that cannot run hurries at a walk.
  const char* fast = canRun ? "Run" : "Walk";
  c.states = {
      {"Idle",
       "Idle",
       1.0f,
       "",
       {{fast, {running}, false, 1.0f, 0.15f},
        {"Walk", {walking}, false, 1.0f, 0.2f},
        {"Walk", {moving}, false, 1.0f, 0.2f}}},
      {"Walk",
       "Walk",
       1.0f,
       "",
       {{fast, {running}, false, 1.0f, 0.15f}, {"Idle", {notWalking, still}, false, 1.0f, 0.2f}}},
      {"Run",
       "Run",
       1.0f,
       "",
       {{"Walk", {notRunning, walking}, false, 1.0f, 0.15f},
        {"Walk", {notRunning, moving}, false, 1.0f, 0.15f},
        {"Idle", {notRunning, notWalking, still}, false, 1.0f, 0.2f}}},
      {"Sleep", "Sleep_death", 1.0f, "", {{"Idle", {notDead}, false, 1.0f, 0.3f}}},
  };
  c.anyStateTransitions = {{"Sleep", {{"isDead", ConditionMode::If}}, false, 1.0f, 0.1f}};
  c.defaultState = "Idle";
  return c;
}

GameObject* Part(Scene& scene, const char* name, GameObject* parent, glm::vec3 at, MeshHandle mesh) {
  GameObject* part = scene.Create(name, parent);
  part->transform.localPosition = at;
  if (mesh) models::AddRenderer(part, mesh, true);
  return part;
}

}  // namespace

float SpeciesPenScale(ResourceType species) {
  // A pen is 3.3 units deep inside its fence: the long ones are brought to where they turn
  // round in it with a little room, every way they face; the elephant still stands a good
  // third over the keeper's head and the T-rex higher. The small ones are brought up to read
  // from the keeper's camera, the penguin still well under the keeper's waist.
  switch (species) {
    case ResourceType::ELEPHANT: return 0.9f;
    case ResourceType::GIRAFFE: return 1.1f;
    case ResourceType::CROCODILE: return 0.9f;
    case ResourceType::RHINOCEROS: return 1.15f;
    case ResourceType::STEGOSAURUS: return 0.88f;
    case ResourceType::TREX: return 0.86f;
    case ResourceType::TRICERATOPS: return 0.92f;
    case ResourceType::PENGUIN: return 1.25f;
    case ResourceType::SNAKE: return 1.2f;
    case ResourceType::BOAR: return 1.2f;
    default: return 1.0f;
  }
}

bool SpeciesCanRun(ResourceType species) {
  return species != ResourceType::SNAKE && species != ResourceType::PENGUIN && species != ResourceType::GOLD;
}

GameObject* SpeciesModel(Scene& scene, ResourceType type) {
  if (type == ResourceType::GOLD) return nullptr;
  const Rig rig = species::RigOf(type);
  GameObject* root = scene.Create(fmt::format("Species_{}", NameOf(type)));
  GameObject* body = Part(scene, "Body", root, {0.0f, rig.bodyY, 0.0f}, rig.body);
  for (const species::Limb& limb : rig.limbs) Part(scene, limb.name, body, limb.at, limb.mesh);
  if (rig.head) {
    GameObject* head = Part(scene, "Head", body, rig.headAt, rig.head);
    if (rig.trunk) Part(scene, "Trunk", head, rig.trunkAt, rig.trunk);
  }
  if (rig.tail) Part(scene, "Tail", body, rig.tailAt, rig.tail);
  root->AddComponent<Animator>(Controller(rig, SpeciesCanRun(type)));
  return root;
}

}  // namespace lumora
