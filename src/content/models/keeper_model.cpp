#include "content/models/keeper_model.h"

#include <glm/gtc/quaternion.hpp>

#include "content/models/model_mesh.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;

constexpr glm::vec4 SHIRT = Rgb(0x43A84A);
constexpr glm::vec4 SHORTS = Rgb(0xD2A86A);
constexpr glm::vec4 CAP = Rgb(0xFF8A1F);
constexpr glm::vec4 SKIN = Rgb(0xF7C9A1);
constexpr glm::vec4 SHOES = Rgb(0x5A3A20);
constexpr glm::vec4 BELT = Rgb(0x6B4423);
constexpr glm::vec4 HAIR = Rgb(0x7A4A24);
constexpr glm::vec4 EYES = Rgb(0x2A2A30);
constexpr glm::vec4 BADGE = Rgb(0xFFD54F);

constexpr float HIP_HEIGHT = 0.72f;
constexpr glm::vec3 NECK{0.0f, 0.56f, 0.0f};       // from the hips
constexpr glm::vec3 SHOULDER{0.31f, 0.5f, 0.0f};   // from the hips
constexpr float HIP_SPREAD = 0.13f;

// Parts hang from their pivots: a leg from the hip, an arm from the shoulder, the head sits
// on the neck. The figure faces +z with its right side towards +x, as the camera sees it.
Mesh Leg() {
  Mesh m;
  m.Append(shapes::Cylinder(0.13f, 0.3f, SHORTS, 8), Place({0.0f, -0.3f, 0.0f}));
  m.Append(shapes::Cylinder(0.085f, 0.38f, SKIN, 7), Place({0.0f, -0.64f, 0.0f}));
  m.Append(shapes::RoundedBox({0.2f, 0.12f, 0.3f}, 0.06f, SHOES, 2), Place({0.0f, -0.66f, 0.04f}));
  return m;
}

Mesh Torso() {
  Mesh m;
  m.Append(shapes::RoundedBox({0.52f, 0.56f, 0.32f}, 0.12f, SHIRT, 3), Place({0.0f, 0.3f, 0.0f}));
  m.Append(shapes::RoundedBox({0.54f, 0.08f, 0.34f}, 0.12f, BELT, 3), Place({0.0f, 0.06f, 0.0f}));
  m.Append(shapes::Box({0.1f, 0.1f, 0.03f}, BADGE), Place({0.12f, 0.42f, 0.16f}));
  m.Append(shapes::Cylinder(0.085f, 0.1f, SKIN, 7), Place({0.0f, 0.54f, 0.0f}));
  return m;
}

Mesh Head() {
  Mesh m;
  m.Append(shapes::Sphere(0.24f, SKIN, 6, 10), Place({0.0f, 0.22f, 0.0f}));
  m.Append(shapes::Sphere(0.245f, HAIR, 5, 10), Place({0.0f, 0.29f, -0.06f}));
  for (float x : {-0.085f, 0.085f}) m.Append(shapes::Sphere(0.035f, EYES, 3, 6), Place({x, 0.24f, 0.215f}));
  m.Append(shapes::Sphere(0.045f, models::Shade(SKIN, -0.08f), 3, 6), Place({0.0f, 0.18f, 0.24f}));
  m.Append(shapes::Cylinder(0.255f, 0.1f, CAP, 10), Place({0.0f, 0.33f, 0.0f}));
  m.Append(shapes::Sphere(0.255f, CAP, 4, 10), Place({0.0f, 0.42f, 0.0f}, {}, {1.0f, 0.5f, 1.0f}));
  m.Append(shapes::RoundedBox({0.34f, 0.035f, 0.24f}, 0.08f, models::Shade(CAP, -0.1f), 2), Place({0.0f, 0.35f, 0.24f}));
  return m;
}

Mesh Arm() {
  Mesh m;
  m.Append(shapes::Cylinder(0.095f, 0.2f, SHIRT, 7), Place({0.0f, -0.2f, 0.0f}));
  m.Append(shapes::Capsule(0.072f, 0.42f, SKIN, 2, 7), Place({0.0f, -0.5f, 0.0f}));
  m.Append(shapes::Sphere(0.085f, SKIN, 3, 7), Place({0.0f, -0.5f, 0.0f}));
  return m;
}

GameObject* Part(Scene& scene, const char* name, GameObject* parent, glm::vec3 at, MeshHandle mesh,
                 bool castShadow) {
  GameObject* part = scene.Create(name, parent);
  part->transform.localPosition = at;
  if (mesh) models::AddRenderer(part, mesh, castShadow);
  return part;
}

glm::quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

}  // namespace

GameObject* BuildKeeperModel(GameObject* keeper) {
  Scene& scene = *keeper->scene();
  MeshHandle leg = models::SharedMesh("Keeper/Leg", Leg);
  MeshHandle arm = models::SharedMesh("Keeper/Arm", Arm);
  MeshHandle torso = models::SharedMesh("Keeper/Torso", Torso);
  MeshHandle head = models::SharedMesh("Keeper/Head", Head);

  GameObject* holder = scene.Create("Holder", keeper);
  GameObject* body = scene.Create("Body", holder);
  // The legs reach the ground, so their shadows sit under the feet.
  Part(scene, "LeftLeg", body, {-HIP_SPREAD, HIP_HEIGHT, 0.0f}, leg, true);
  Part(scene, "RightLeg", body, {HIP_SPREAD, HIP_HEIGHT, 0.0f}, leg, true);
  GameObject* chest = Part(scene, "Torso", body, {0.0f, HIP_HEIGHT, 0.0f}, torso, false);
  GameObject* leftArm = Part(scene, "LeftArm", chest, {-SHOULDER.x, SHOULDER.y, SHOULDER.z}, arm, false);
  leftArm->transform.localRotation = Roll(-8.0f);
  GameObject* rightArm = Part(scene, "RightArm", chest, SHOULDER, arm, false);
  rightArm->transform.localRotation = Roll(8.0f);
  GameObject* skull = Part(scene, "Head", chest, NECK, head, false);

  Part(scene, "HeadAccesoryHolder", skull, {0.0f, 0.5f, 0.0f}, {}, false);
  Part(scene, "FaceAccesoryHolder", skull, {0.0f, 0.24f, 0.25f}, {}, false);
  Part(scene, "BodyAccesoryHolder", chest, {0.0f, 0.32f, -0.17f}, {}, false);
  return holder;
}

Camera* AddKeeperCamera(GameObject* keeper) {
  GameObject* object = keeper->scene()->Create("Main Camera", keeper);
  object->tag = "MainCamera";
  object->transform.localPosition = KEEPER_CAMERA_OFFSET;
  object->transform.localRotation = glm::angleAxis(glm::radians(KEEPER_CAMERA_PITCH), glm::vec3(1.0f, 0.0f, 0.0f));
  auto* camera = object->AddComponent<Camera>();
  camera->fieldOfView = KEEPER_CAMERA_FOV;
  return camera;
}

}  // namespace lumora
