// A pen animal kept to its pen: beyond the room of all its poses, it is judged by how its body
// is posed and built this frame.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"
#include "zoo/ai_animal_enclos.h"

namespace lumora {
namespace {

// A flat-shaded box of half-width `half` seen from above: every corner repeated per face.
Mesh BodyMesh(float half) {
  Mesh m;
  for (int face = 0; face < 3; ++face)
    for (float x : {-half, half})
      for (float z : {-half, half}) m.vertices.push_back({.position = {x, 0.5f, z}});
  return m;
}

// A pen of 4 x 4 m; the animal's outline over all its poses is 2 m wide, so its feet are in
// that room within 1 m of the middle, and it stands 1.2 m out: only its body as it is now
// decides.
class PenAnimalTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    GameObject* pen = scene().Create("Pen");
    animal = scene().Create("PenAnimal", pen);
    body = scene().Create("Body", animal);
    handle = MeshLibrary::Add(BodyMesh(0.5f));
    body->AddComponent<MeshRenderer>(handle, Material{});
    auto* kept = animal->AddComponent<AIAnimalEnclos>();
    kept->penMin = glm::vec2(-2.0f);
    kept->penMax = glm::vec2(2.0f);
    kept->bodyOutline = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    animal->transform.localPosition = {1.2f, 0.0f, 0.0f};
    Step();
  }
  float X() const { return animal->transform.localPosition.x; }

  GameObject* animal = nullptr;
  GameObject* body = nullptr;
  MeshHandle handle;
};

TEST_F(PenAnimalTest, ABodyThatFitsAsPosedIsLeftWhereItStands) {
  Step(3);
  EXPECT_FLOAT_EQ(X(), 1.2f);
}

TEST_F(PenAnimalTest, APartPosedOutIsPutBackInAtOnce) {
  Step();
  body->transform.localPosition.x = 0.5f;  // reaching 2.2 m out with its feet at 1.2
  Step();
  EXPECT_NEAR(X(), 2.0f - 1.0f - AIAnimalEnclos::PEN_SLACK, 1e-5f);
}

// Its model rebuilt in place (the mesh's data changed and its version bumped): the new body is
// the one that must fit.
TEST_F(PenAnimalTest, AMeshRebuiltInPlaceIsTheBodyJudged) {
  Step();
  ASSERT_FLOAT_EQ(X(), 1.2f);
  Mesh* mesh = MeshLibrary::Get(handle);
  for (Vertex& v : mesh->vertices) v.position *= glm::vec3(1.8f, 1.0f, 1.8f);  // 0.9 m each side
  ++mesh->version;
  Step();
  EXPECT_NEAR(X(), 2.0f - 0.9f - AIAnimalEnclos::PEN_SLACK, 1e-5f);
}

}  // namespace
}  // namespace lumora
