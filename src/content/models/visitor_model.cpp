#include "content/models/visitor_model.h"

#include <string>

#include "content/models/model_mesh.h"
#include "platform/engine/scene.h"
#include "platform/render/shapes.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;

constexpr glm::vec4 SKIN = Rgb(0xF3C29B);
constexpr glm::vec4 TROUSERS = Rgb(0x3F5F9E);
constexpr glm::vec4 SHOES = Rgb(0x3A3A42);
constexpr glm::vec4 HAIR_COLOURS[] = {Rgb(0x4A2E1C), Rgb(0xE8C25A), Rgb(0x2B2B2B), Rgb(0xB5562B)};
constexpr int HAIR_STYLES = 3;

constexpr float HIP_HEIGHT = 0.45f;
constexpr float NECK_HEIGHT = 0.98f;

// White so the material colour alone gives the shirt.
Mesh Body() {
  Mesh m;
  m.Append(shapes::Capsule(0.22f, 0.6f, glm::vec4(1.0f), 3, 9), Place({0.0f, HIP_HEIGHT - 0.05f, 0.0f}));
  return m;
}

Mesh Legs() {
  Mesh m;
  for (float x : {-0.1f, 0.1f}) {
    m.Append(shapes::Cylinder(0.075f, HIP_HEIGHT, TROUSERS, 6), Place({x, 0.0f, 0.0f}));
    m.Append(shapes::RoundedBox({0.13f, 0.08f, 0.2f}, 0.04f, SHOES, 2), Place({x, 0.04f, 0.03f}));
  }
  return m;
}

Mesh Head(int style) {
  Mesh m;
  const glm::vec4 hair = HAIR_COLOURS[style % 4];
  m.Append(shapes::Sphere(0.2f, SKIN, 5, 9), Place({0.0f, NECK_HEIGHT + 0.16f, 0.0f}));
  for (float x : {-0.07f, 0.07f})
    m.Append(shapes::Sphere(0.028f, Rgb(0x2A2A30), 3, 5), Place({x, NECK_HEIGHT + 0.18f, 0.18f}));
  switch (style % HAIR_STYLES) {
    case 0:  // short
      m.Append(shapes::Sphere(0.21f, hair, 4, 9), Place({0.0f, NECK_HEIGHT + 0.27f, -0.05f}));
      break;
    case 1:  // a bun on top
      m.Append(shapes::Sphere(0.205f, hair, 4, 9), Place({0.0f, NECK_HEIGHT + 0.26f, -0.05f}));
      m.Append(shapes::Sphere(0.1f, hair, 3, 7), Place({0.0f, NECK_HEIGHT + 0.45f, -0.06f}));
      break;
    default:  // long, down the back
      m.Append(shapes::Sphere(0.21f, hair, 4, 9), Place({0.0f, NECK_HEIGHT + 0.26f, -0.05f}));
      m.Append(shapes::RoundedBox({0.36f, 0.3f, 0.12f}, 0.05f, hair, 2), Place({0.0f, NECK_HEIGHT + 0.04f, -0.12f}));
      break;
  }
  return m;
}

}  // namespace

GameObject* BuildVisitor(Scene& scene, const VisitorLook& look) {
  const int style = look.hair < 0 ? 0 : look.hair % 4;
  GameObject* visitor = scene.Create("Visitor");
  GameObject* model = scene.Create("Model", visitor);
  model->transform.localScale = glm::vec3(look.size);
  models::AddRenderer(scene.Create("Body", model), models::SharedMesh("Visitor/Body", Body), true, look.shirt);
  models::AddRenderer(scene.Create("Legs", model), models::SharedMesh("Visitor/Legs", Legs), false);
  models::AddRenderer(scene.Create("Head", model),
                      models::SharedMesh("Visitor/Head" + std::to_string(style), [style] { return Head(style); }),
                      false);
  return visitor;
}

GameObject* VisitorTemplate(Scene& scene) { return BuildVisitor(scene, VisitorLook{}); }

}  // namespace lumora
