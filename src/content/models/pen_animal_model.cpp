/*
 * Builds a four-legged animal as one mesh out of simple coloured solids and wraps it in a
 * two-level object. The mesh is made on the first request and shared under its name afterwards, so
 * a change to the shape reaches each animal that uses it.
 */
#include "content/models/pen_animal_model.h"

#include "content/models/model_mesh.h"
#include "platform/engine/scene.h"
#include "platform/render/shapes.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;

Mesh PenAnimal() {
  constexpr glm::vec4 COAT = Rgb(0xD9A05B);
  constexpr glm::vec4 SPOTS = Rgb(0x8A5A2E);
  constexpr glm::vec4 SNOUT = Rgb(0xF2D2A9);
  constexpr glm::vec4 HOOVES = Rgb(0x4A3424);
  Mesh m;
  m.Append(shapes::RoundedBox({0.62f, 0.5f, 1.1f}, 0.2f, COAT, 3), Place({0.0f, 0.68f, 0.0f}));
  m.Append(shapes::Sphere(0.14f, SPOTS, 3, 6), Place({0.22f, 0.86f, 0.12f}, {}, {0.6f, 0.6f, 1.0f}));
  m.Append(shapes::Sphere(0.12f, SPOTS, 3, 6), Place({-0.24f, 0.78f, -0.25f}, {}, {0.6f, 0.6f, 1.0f}));
  for (float x : {-0.2f, 0.2f})
    for (float z : {-0.38f, 0.38f}) {
      // The leg starts at 0.06 and the hoof below ends at 0.08, so they overlap and leave no gap.
      m.Append(shapes::Cylinder(0.09f, 0.5f, COAT, 6), Place({x, 0.06f, z}));
      m.Append(shapes::Cylinder(0.1f, 0.08f, HOOVES, 6), Place({x, 0.0f, z}));
    }
  // Head and neck reach forward and up from the shoulders; the animal faces +z.
  m.Append(shapes::Cylinder(0.14f, 0.35f, COAT, 7), Place({0.0f, 0.8f, 0.5f}, {35.0f, 0.0f, 0.0f}));
  m.Append(shapes::RoundedBox({0.38f, 0.36f, 0.42f}, 0.12f, COAT, 2), Place({0.0f, 1.08f, 0.68f}));
  m.Append(shapes::RoundedBox({0.26f, 0.2f, 0.18f}, 0.07f, SNOUT, 2), Place({0.0f, 1.02f, 0.92f}));
  for (float x : {-0.1f, 0.1f}) {
    m.Append(shapes::Sphere(0.035f, Rgb(0x2A2A30), 3, 5), Place({x, 1.15f, 0.89f}));
    // The roll takes its sign from x: at 0.1 it is -25 degrees, which tips the cone towards +x,
    // and the other side mirrors it.
    m.Append(shapes::Cone(0.07f, 0.16f, SPOTS, 5), Place({x * 1.5f, 1.24f, 0.6f}, {0.0f, 0.0f, x * -250.0f}));
  }
  // Turned by -150 degrees about x, the cylinder hangs down and back from its upper end.
  m.Append(shapes::Cylinder(0.04f, 0.3f, SPOTS, 5), Place({0.0f, 0.82f, -0.55f}, {-150.0f, 0.0f, 0.0f}));
  return m;
}

}  // namespace

GameObject* PenAnimalTemplate(Scene& scene) {
  GameObject* animal = scene.Create("PenAnimal");
  GameObject* model = scene.Create("Model", animal);
  models::AddRenderer(model, models::SharedMesh("PenAnimal/Body", PenAnimal), true);
  return animal;
}

}  // namespace lumora
