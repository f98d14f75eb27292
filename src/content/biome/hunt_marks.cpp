#include "content/biome/hunt_marks.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "content/models/model_mesh.h"
#include "content/models/species_rig.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/particle_burst.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "player/ai_animal.h"

namespace lumora {
namespace {

using models::Rgb;

constexpr float TAU = 6.28318530717958647692f;
// The marks' colours run a little over 1, so that they glow in any light, even turned away from the sun.
constexpr glm::vec4 Glow(glm::vec4 color, float amount = 1.35f) {
  return {color.x * amount, color.y * amount, color.z * amount, color.w};
}
constexpr glm::vec4 CIRCLE = Glow(Rgb(0xFFE45C));
constexpr glm::vec4 CIRCLE_GLOW = Glow({1.0f, 0.95f, 0.6f, 0.35f});
constexpr glm::vec4 TARGET = Glow(Rgb(0xFF4B3E));
constexpr glm::vec4 TARGET_BACK = Glow(Rgb(0xFFFFFF));
constexpr glm::vec4 STAR = Glow(Rgb(0xFFD93D));
constexpr glm::vec4 SMOKE{0.95f, 0.95f, 0.97f, 0.9f};
constexpr glm::vec4 SMOKE_GONE{0.78f, 0.78f, 0.82f, 0.0f};

// ---- small movers --------------------------------------------------------------------------

// Breathes in and out about its scale at build.
class Pulse : public AnimatedComponent {
 public:
  float amount = 0.08f, period = 0.9f;

 protected:
  void Animate(float deltaTime) override {
    if (!base_) base_ = transform().localScale;
    time_ += deltaTime;
    transform().localScale = *base_ * (1.0f + amount * std::sin(TAU * time_ / period));
  }

 private:
  std::optional<glm::vec3> base_;
  float time_ = 0.0f;
};

// Turns about its up axis.
class Spin : public AnimatedComponent {
 public:
  float degreesPerSecond = 180.0f;

 protected:
  void Animate(float deltaTime) override {
    transform().localRotation =
        glm::angleAxis(glm::radians(degreesPerSecond * deltaTime), glm::vec3(0.0f, 1.0f, 0.0f)) *
        transform().localRotation;
  }
};

// Floats up and down about its height at build.
class Bob : public AnimatedComponent {
 public:
  float height = 0.12f, period = 1.4f;

 protected:
  void Animate(float deltaTime) override {
    if (!base_) base_ = transform().localPosition.y;
    time_ += deltaTime;
    transform().localPosition.y = *base_ + height * std::sin(TAU * time_ / period);
  }

 private:
  std::optional<float> base_;
  float time_ = 0.0f;
};

// Keeps its front (+z) towards the main camera, after the camera has moved.
class FaceCamera : public Component {
 public:
  void LateUpdate() override {
    Camera* camera = Camera::main();
    if (!camera) return;
    glm::vec3 toCamera = camera->transform().position() - transform().position();
    if (glm::dot(toCamera, toCamera) < 1e-6f) return;
    transform().SetRotation(glm::quatLookAt(-glm::normalize(toCamera), glm::vec3(0.0f, 1.0f, 0.0f)));
  }
};

// Plays its burst once it stands where it was put, and goes when the puffs have gone.
class PuffLife : public AnimatedComponent {
 public:
  void Start() override {
    if (auto* burst = GetComponent<ParticleBurst>()) burst->Play();
  }

 protected:
  void Animate(float deltaTime) override {
    age_ += deltaTime;
    if (age_ >= SMOKE_PUFF_SECONDS) Destroy(gameObject());
  }

 private:
  float age_ = 0.0f;
};

// ---- sizes ---------------------------------------------------------------------------------

struct Figure {
  float radius = 1.0f;  // of the footprint, round the pivot
  float height = 1.5f;
};

// The species' standing figure, from its parts' meshes.
Figure FigureOf(ResourceType species) {
  static std::array<std::optional<Figure>, RESOURCE_TYPE_COUNT> known;
  std::optional<Figure>& figure = known[static_cast<int>(species)];
  if (figure) return *figure;
  figure = Figure{};
  if (species == ResourceType::GOLD) return *figure;
  const species::Rig rig = species::RigOf(species);
  glm::vec3 lo(0.0f), hi(0.0f);
  auto reach = [&](MeshHandle handle, glm::vec3 at) {
    if (const Mesh* mesh = MeshLibrary::Get(handle))
      for (const Vertex& v : mesh->vertices) {
        lo = glm::min(lo, v.position + at);
        hi = glm::max(hi, v.position + at);
      }
  };
  const glm::vec3 body{0.0f, rig.bodyY, 0.0f};
  reach(rig.body, body);
  reach(rig.head, body + rig.headAt);
  reach(rig.trunk, body + rig.headAt + rig.trunkAt);
  reach(rig.tail, body + rig.tailAt);
  for (const species::Limb& limb : rig.limbs) reach(limb.mesh, body + limb.at);
  figure->radius = std::max({-lo.x, hi.x, -lo.z, hi.z});
  figure->height = hi.y;
  return *figure;
}

// ---- meshes --------------------------------------------------------------------------------

// A flat quad facing `facing`, both sides when asked.
void Quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, glm::vec3 facing,
          bool twoSided = false) {
  if (glm::dot(glm::cross(b - a, c - a), facing) < 0.0f) std::swap(b, d);
  models::AddTriangle(m, a, b, c, color);
  models::AddTriangle(m, a, c, d, color);
  if (twoSided) {
    models::AddTriangle(m, a, c, b, color);
    models::AddTriangle(m, a, d, c, color);
  }
}

// A ring between two radii in the plane spanned by `u` and `v`, facing u x v.
void Annulus(Mesh& m, float inner, float outer, glm::vec4 color, glm::vec3 u, glm::vec3 v, glm::vec3 centre, int sides,
             bool twoSided) {
  const glm::vec3 facing = glm::cross(u, v);
  for (int i = 0; i < sides; ++i) {
    float a0 = TAU * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = TAU * static_cast<float>(i + 1) / static_cast<float>(sides);
    glm::vec3 d0 = u * std::cos(a0) + v * std::sin(a0), d1 = u * std::cos(a1) + v * std::sin(a1);
    Quad(m, centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner, color, facing,
         twoSided);
  }
}

// The circle for a footprint of radius 1 at scale 1: the ring, a faint glow outside it.
Mesh CircleMesh() {
  Mesh m;
  const glm::vec3 x{1, 0, 0}, z{0, 0, 1};
  // Faces up: z x x is +y.
  Annulus(m, 0.86f, 1.0f, CIRCLE, z, x, {0.0f, 0.0f, 0.0f}, 48, false);
  Annulus(m, 1.0f, 1.12f, CIRCLE_GLOW, z, x, {0.0f, -0.002f, 0.0f}, 48, false);
  return m;
}

// A target facing +z: a red ring on a white one, four ticks and a dot.
Mesh TargetMesh() {
  Mesh m;
  const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, front{0, 0, 1};
  Annulus(m, 0.27f, 0.43f, TARGET_BACK, x, y, {0.0f, 0.0f, -0.01f}, 32, true);
  Annulus(m, 0.3f, 0.4f, TARGET, x, y, {0.0f, 0.0f, 0.0f}, 32, true);
  for (int i = 0; i < 4; ++i) {
    float a = TAU * static_cast<float>(i) / 4.0f;
    glm::vec3 along = x * std::cos(a) + y * std::sin(a), across = glm::cross(front, along) * 0.035f;
    glm::vec3 from = along * 0.16f, to = along * 0.52f;
    Quad(m, from - across + front * 0.005f, to - across + front * 0.005f, to + across + front * 0.005f,
         from + across + front * 0.005f, TARGET, front, true);
  }
  Annulus(m, 0.0f, 0.06f, TARGET, x, y, {0.0f, 0.0f, 0.005f}, 16, true);
  return m;
}

// A five-pointed star, upright, thick enough to read edge on.
Mesh StarMesh() {
  Mesh m;
  constexpr float OUTER = 0.22f, INNER = 0.1f, HALF = 0.035f;
  glm::vec3 rim[10];
  for (int i = 0; i < 10; ++i) {
    float a = TAU * static_cast<float>(i) / 10.0f, r = i % 2 == 0 ? OUTER : INNER;
    rim[i] = {r * std::sin(a), r * std::cos(a), 0.0f};
  }
  // The rim runs clockwise seen from the front.
  const glm::vec3 front{0, 0, HALF}, back{0, 0, -HALF};
  const glm::vec4 side = models::Shade(STAR, -0.15f);
  for (int i = 0; i < 10; ++i) {
    glm::vec3 a = rim[i], b = rim[(i + 1) % 10];
    models::AddTriangle(m, front, b + front, a + front, STAR);
    models::AddTriangle(m, back, a + back, b + back, STAR);
    models::AddTriangle(m, a + front, b + back, a + back, side);
    models::AddTriangle(m, a + front, b + front, b + back, side);
  }
  return m;
}

GameObject* Shown(Scene& scene, const char* name, GameObject* parent, const char* mesh, Mesh (*build)()) {
  GameObject* object = scene.Create(name, parent);
  models::AddRenderer(object, models::SharedMesh(mesh, build), false);
  return object;
}

}  // namespace

GameObject* CaptureCircle(Scene& scene, GameObject* animal, ResourceType species) {
  GameObject* circle = scene.Create("CaptureCircle", animal);
  GameObject* ring = Shown(scene, "Ring", circle, "HuntMarks/CaptureCircle", CircleMesh);
  // Drawn at the animal's scale of the circle, a hand's width clear of its feet.
  const float radius = (FigureOf(species).radius * 0.8f + 0.35f) / AIAnimal::DEFAULT_CIRCLE_SCALE;
  ring->transform.localPosition = {0.0f, 0.03f / AIAnimal::DEFAULT_CIRCLE_SCALE, 0.0f};
  ring->transform.localScale = glm::vec3(radius, 1.0f, radius);
  ring->AddComponent<Pulse>();
  circle->SetActive(false);
  return circle;
}

GameObject* SniperMarker(Scene& scene, GameObject* animal, ResourceType species) {
  GameObject* marker = scene.Create("SniperMarker", animal);
  marker->transform.localPosition = {0.0f, FigureOf(species).height + 0.6f, 0.0f};
  marker->AddComponent<Bob>();
  GameObject* target = Shown(scene, "Target", marker, "HuntMarks/Target", TargetMesh);
  target->AddComponent<FaceCamera>();
  marker->SetActive(false);
  return marker;
}

GameObject* StunFx(Scene& scene, GameObject* animal, ResourceType species) {
  // Over the animal lying on its side: lower than it stands, never in the ground.
  const Figure figure = FigureOf(species);
  GameObject* fx = scene.Create("StunFx", animal);
  fx->transform.localPosition = {0.0f, std::clamp(figure.height * 0.5f + 0.35f, 0.8f, 2.0f), 0.0f};
  fx->AddComponent<Spin>()->degreesPerSecond = 150.0f;
  constexpr int STARS = 4;
  const float reach = std::clamp(figure.radius * 0.35f, 0.3f, 0.7f);
  for (int i = 0; i < STARS; ++i) {
    float a = TAU * static_cast<float>(i) / STARS;
    GameObject* star = Shown(scene, "Star", fx, "HuntMarks/Star", StarMesh);
    star->transform.localPosition = {reach * std::sin(a), 0.1f * static_cast<float>(i % 2), reach * std::cos(a)};
    star->AddComponent<Spin>()->degreesPerSecond = -120.0f;
  }
  fx->SetActive(false);
  return fx;
}

GameObject* SmokePuff(Scene& scene, glm::vec3 at, float size) {
  GameObject* puff = scene.Create("SmokePuff");
  puff->transform.localPosition = at;
  auto* burst = puff->AddComponent<ParticleBurst>();
  burst->playOnAwake = false;  // once it stands where it is put: see PuffLife
  burst->count = 22;
  burst->lifetime = 0.9f;
  burst->lifetimeJitter = 0.3f;
  burst->speed = 2.4f * size;
  burst->speedJitter = 0.5f;
  burst->spreadAngle = 80.0f;
  burst->gravity = -0.8f;  // smoke rises
  burst->drag = 3.0f;
  burst->startSize = 0.25f * size;
  burst->endSize = 0.75f * size;
  burst->startColor = SMOKE;
  burst->endColor = SMOKE_GONE;
  puff->AddComponent<PuffLife>();
  return puff;
}

float SmokePuffSize(ResourceType species) { return std::clamp(FigureOf(species).radius / 1.1f, 0.6f, 1.8f); }

}  // namespace lumora
