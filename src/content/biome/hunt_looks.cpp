#include "content/biome/hunt_looks.h"

#include <glm/gtc/quaternion.hpp>

#include "content/models/model_mesh.h"
#include "core/game_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/shapes.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;

constexpr glm::vec4 STEEL = Rgb(0xD9DDE2);
constexpr glm::vec4 DART_BODY = Rgb(0xFF8A1F);
constexpr glm::vec4 DART_BAND = Rgb(0xFFFFFF);
constexpr glm::vec4 SERUM = Rgb(0x7CE0C3);
constexpr glm::vec4 FEATHER = Rgb(0xE8413C);
constexpr glm::vec4 FEATHER_TIP = Rgb(0xFFD93D);

constexpr glm::vec4 GUN_METAL = Rgb(0x3A3F4A);
constexpr glm::vec4 STOCK = Rgb(0xA0642D);
constexpr glm::vec4 TOY_TIP = Rgb(0xFF8A1F);
constexpr glm::vec4 LENS = Rgb(0x9FE3FF);

constexpr float TAU = 6.28318530717958647692f;
constexpr glm::vec3 ALONG_Z{90.0f, 0.0f, 0.0f};  // turns a shape standing on y = 0 to run along +z

// A shape standing on y = 0, laid along +z from `z`.
glm::mat4 AlongZ(float z, float y = 0.0f) { return Place({0.0f, y, z}, ALONG_Z); }

// One feather of the tail: a flat vane off the shaft in the direction `out` (x-y plane), both
// faces, narrow where it leaves the body and widest near the back.
void Feather(Mesh& m, glm::vec3 out, float root, float back, glm::vec4 color, glm::vec4 tip) {
  const glm::vec3 z{0.0f, 0.0f, 1.0f};
  const glm::vec3 a = out * 0.012f + z * root;           // at the shaft, front
  const glm::vec3 b = out * 0.03f + z * (root - 0.01f);  // the vane's front edge
  const glm::vec3 c = out * 0.075f + z * (back + 0.03f);
  const glm::vec3 d = out * 0.068f + z * back;  // the back corner
  const glm::vec3 e = out * 0.012f + z * (back + 0.01f);
  for (bool front : {true, false}) {
    auto tri = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r, glm::vec4 col) {
      if (front)
        models::AddTriangle(m, p, q, r, col);
      else
        models::AddTriangle(m, p, r, q, col);
    };
    tri(a, b, e, color);
    tri(b, c, e, color);
    tri(c, d, e, tip);
  }
}

Mesh DartMesh() {
  Mesh m;
  const float back = -DART_LENGTH * 0.5f, front = DART_LENGTH * 0.5f;
  // Needle and the metal nose it leaves from.
  m.Append(shapes::Cone(0.008f, 0.025f, STEEL, 6), AlongZ(front - 0.025f));
  m.Append(shapes::Cylinder(0.008f, 0.085f, STEEL, 6), AlongZ(front - 0.11f));
  m.Append(shapes::Cone(0.036f, 0.045f, STEEL, 10), AlongZ(0.095f));
  // The barrel of serum: orange, a window of the sleeping draught, a white band.
  m.Append(shapes::Cylinder(0.036f, 0.22f, DART_BODY, 10), AlongZ(-0.125f));
  m.Append(shapes::Cylinder(0.037f, 0.05f, SERUM, 10), AlongZ(0.015f));
  m.Append(shapes::Cylinder(0.038f, 0.02f, DART_BAND, 10), AlongZ(-0.03f));
  m.Append(shapes::Cylinder(0.04f, 0.018f, STEEL, 10), AlongZ(-0.13f));
  // The shaft through the tail and its feathers.
  m.Append(shapes::Cylinder(0.012f, 0.13f, DART_BAND, 6), AlongZ(back));
  for (int i = 0; i < 4; ++i) {
    float a = TAU * (static_cast<float>(i) + 0.5f) / 4.0f;
    Feather(m, {std::cos(a), std::sin(a), 0.0f}, -0.135f, back, i % 2 ? FEATHER : Rgb(0xFF6F91), FEATHER_TIP);
  }
  m.Append(shapes::Sphere(0.02f, FEATHER_TIP, 3, 6), Place({0.0f, 0.0f, back + 0.005f}));
  return m;
}

// The rifle's grip is at the origin, in the keeper's fist; the barrel runs along +z.
Mesh RifleMesh() {
  Mesh m;
  m.Append(shapes::RoundedBox({0.075f, 0.13f, 0.3f}, 0.035f, STOCK, 2), Place({0.0f, -0.01f, -0.23f}, {8.0f, 0, 0}));
  m.Append(shapes::RoundedBox({0.06f, 0.12f, 0.06f}, 0.02f, STOCK, 2), Place({0.0f, -0.03f, 0.0f}, {-18.0f, 0, 0}));
  m.Append(shapes::RoundedBox({0.085f, 0.1f, 0.32f}, 0.03f, GUN_METAL, 2), Place({0.0f, 0.05f, 0.04f}));
  m.Append(shapes::RoundedBox({0.07f, 0.06f, 0.2f}, 0.025f, STOCK, 2), Place({0.0f, 0.02f, 0.25f}));
  m.Append(shapes::Cylinder(0.022f, 0.36f, GUN_METAL, 8), AlongZ(0.18f, 0.06f));
  m.Append(shapes::Cylinder(0.032f, 0.05f, TOY_TIP, 10), AlongZ(0.53f, 0.06f));
  // The scope on two mounts, a lens at each end.
  for (float z : {-0.02f, 0.12f}) m.Append(shapes::Box({0.03f, 0.05f, 0.025f}, GUN_METAL), Place({0.0f, 0.1f, z}));
  m.Append(shapes::Cylinder(0.03f, 0.22f, models::Shade(GUN_METAL, -0.2f), 10), AlongZ(-0.06f, 0.15f));
  for (float z : {-0.085f, 0.13f})
    m.Append(shapes::Cylinder(0.04f, 0.03f, GUN_METAL, 10), Place({0.0f, 0.15f, z}, ALONG_Z));
  m.Append(shapes::Disc(0.032f, LENS, 10), Place({0.0f, 0.15f, 0.162f}, ALONG_Z));
  m.Append(shapes::Box({0.012f, 0.04f, 0.05f}, GUN_METAL), Place({0.0f, -0.02f, 0.06f}));
  return m;
}

}  // namespace

GameObject* BuildDart(Scene& scene) {
  GameObject* dart = scene.Create("Dart");
  models::AddRenderer(dart, models::SharedMesh("HuntLooks/Dart", DartMesh), true);
  return dart;
}

GameObject* BuildSniperRifle(GameObject* keeperHolder) {
  Scene& scene = *keeperHolder->scene();
  Transform* hand = &keeperHolder->transform;
  for (const char* step : {"Body", "Rig", "Torso", "RightArm"})
    if (Transform* next = hand->Find(step)) hand = next;
  GameObject* rifle = scene.Create("SniperRifle", hand->gameObject());
  // In the fist at the end of the hanging arm.
  rifle->transform.localPosition = {0.0f, -0.53f, 0.02f};
  models::AddRenderer(rifle, models::SharedMesh("HuntLooks/SniperRifle", RifleMesh), false);
  return rifle;
}

GameObject* BuildCatchViewPoint(GameObject* keeper) {
  Transform* holder = keeper->transform.Find("Holder");
  GameObject* point = keeper->scene()->Create("CatchViewPosition", holder ? holder->gameObject() : keeper);
  point->transform.localPosition = CATCH_VIEW_POSITION;
  point->transform.localRotation = glm::angleAxis(glm::radians(CATCH_VIEW_PITCH), glm::vec3(1.0f, 0.0f, 0.0f));
  return point;
}

GameObject* BuildHuntingZone(GameObject* keeper, float radius) {
  GameObject* zone = keeper->scene()->Create("HuntingZone", keeper);
  zone->layer = Layer::PlayerHuntingZone;
  auto* trigger = zone->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = radius;
  return zone;
}

}  // namespace lumora
