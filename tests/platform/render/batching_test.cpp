/*
 * Checks how RenderSystem turns the shown MeshRenderers into a FramePlan, and what OnDraw and
 * WriteScreenshot do when there is nothing to draw into. The planning tests place props in the
 * fixture's scene, gather them through RenderSystem::ShownRenderers and read batches, instances
 * and shadows straight from the plan, so no GL context is needed. Meshes sit in the static
 * MeshLibrary and renderers refer to them by handle, which is what lets props share a batch. The
 * last two tests call OnDraw itself, once on a headless renderer and once on a windowed one that
 * has no context.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/test_meshes.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Puts props into the fixture's scene and plans them. The order of the Place calls becomes the
// scene order, and the batch, instance and shadow indices used in the tests depend on it.
class BatchingTest : public HeadlessFixture {
 protected:
  MeshRenderer* Place(MeshHandle mesh, glm::vec3 position, glm::vec4 color = glm::vec4(1)) {
    GameObject* object = scene().Create("Prop");
    object->transform.localPosition = position;
    return object->AddComponent<MeshRenderer>(mesh, Material{"paint", color, {}});
  }
  // Gathers the shown renderers anew on each call, so a change made just before is in the plan. A
  // null viewProjection turns culling off.
  FramePlan Plan(const glm::mat4* viewProjection = nullptr) {
    return renderer.PlanFrame(RenderSystem::ShownRenderers(), viewProjection);
  }

  // True makes it headless, which is enough for planning.
  RenderSystem renderer{true};
  // Both boxes are centred at half their height, so they stand on their object's position: the
  // cube spans y 0 to 1, the slab y 0 to 0.5.
  MeshHandle cube = MeshLibrary::Add(test::BoxMesh({1, 1, 1}, glm::vec4(1), {0, 0.5f, 0}));
  MeshHandle slab = MeshLibrary::Add(test::BoxMesh({2, 0.5f, 2}, glm::vec4(1), {0, 0.25f, 0}));
};

// Even i places a cube and odd i a slab, 250 of each. Batches follow the order in which their
// meshes are first met, so the cube at i = 0 puts its mesh at index 0.
TEST_F(BatchingTest, RenderersSharingAMeshBecomeOneBatchWithTheirOwnMatricesAndTints) {
  for (int i = 0; i < 500; ++i)
    Place(i % 2 ? slab : cube, {float(i % 25), 1.0f, float(i / 25)}, glm::vec4(0.2f + 0.001f * i, 0.5f, 0.5f, 1));

  FramePlan plan = Plan();
  ASSERT_EQ(plan.batches.size(), 2u);
  EXPECT_EQ(plan.batches[0].mesh, cube);
  EXPECT_EQ(plan.batches[1].mesh, slab);
  for (const DrawBatch& batch : plan.batches) {
    EXPECT_EQ(batch.instances.size(), 250u);
    EXPECT_FALSE(batch.transparent);
  }
  // Instances keep scene order, each with its own place and colour.
  const DrawInstance& third = plan.batches[1].instances[2];  // renderer 5
  // The slabs are i = 1, 3, 5 and so on, which makes instance 2 the renderer i = 5: x = 5 % 25 =
  // 5, z = 5 / 25 = 0, red = 0.2 + 0.005 = 0.205.
  EXPECT_EQ(glm::vec3(third.model[3]), glm::vec3(5, 1, 0));
  EXPECT_FLOAT_EQ(third.tint.r, 0.205f);
}

TEST_F(BatchingTest, OnlyShownRenderersWithAMeshAreDrawn) {
  Place(cube, {0, 1, 0});
  Place(cube, {1, 1, 0})->SetEnabled(false);
  Place(cube, {2, 1, 0})->gameObject()->SetActive(false);
  GameObject* parent = scene().Create("Hidden parent");
  Place(cube, {3, 1, 0})->transform().SetParent(&parent->transform);
  parent->SetActive(false);
  // A null handle, an unknown handle and a mesh with no vertices must each be skipped, not crash
  // the planner or leave an empty batch.
  Place(MeshHandle{}, {4, 1, 0});
  Place(MeshHandle{987654}, {5, 1, 0});
  Place(MeshLibrary::Add(Mesh{}), {6, 1, 0});
  Place(cube, {7, 1, 0}, glm::vec4(1, 1, 1, 0));  // fully see-through
  MeshRenderer* kept = Place(cube, {8, 1, 0});
  DontDestroyOnLoad(kept->gameObject());

  FramePlan plan = Plan();
  ASSERT_EQ(plan.batches.size(), 1u);
  ASSERT_EQ(plan.batches[0].instances.size(), 2u);
  EXPECT_EQ(plan.batches[0].instances[0].model[3].x, 0.0f);
  EXPECT_EQ(plan.batches[0].instances[1].model[3].x, 8.0f) << "objects that survive loads are drawn too";

  // The prop at x = 0 goes with its scene; the one at x = 8 was marked to survive, so a single
  // instance is left.
  LoadEmptyScene(1, "Next");
  plan = Plan();
  ASSERT_EQ(plan.batches.size(), 1u);
  EXPECT_EQ(plan.batches[0].instances.size(), 1u);
}

// Either source of alpha makes a renderer see-through: the tint (cube at 0.4) or the mesh's own
// vertex colours (glass at 0.5 under an opaque tint). The cube mesh therefore yields two batches,
// one opaque with the prop at x = 2 and one transparent with those at x = 0 and 3.
TEST_F(BatchingTest, SeeThroughRenderersAreBatchedApartAfterOpaqueOnes) {
  Mesh glassMesh = test::BoxMesh({1, 1, 1}, glm::vec4(1, 1, 1, 0.5f));
  MeshHandle glass = MeshLibrary::Add(glassMesh);
  Place(cube, {0, 1, 0}, glm::vec4(1, 1, 1, 0.4f));
  Place(glass, {1, 1, 0});
  Place(cube, {2, 1, 0});
  Place(cube, {3, 1, 0}, glm::vec4(1, 1, 1, 0.4f));

  FramePlan plan = Plan();
  ASSERT_EQ(plan.batches.size(), 3u);
  EXPECT_EQ(plan.batches[0].mesh, cube);
  EXPECT_FALSE(plan.batches[0].transparent);
  EXPECT_EQ(plan.batches[0].instances.size(), 1u);
  EXPECT_TRUE(plan.batches[1].transparent);
  EXPECT_EQ(plan.batches[1].instances.size(), 2u);
  EXPECT_EQ(plan.batches[2].mesh, glass);
  EXPECT_TRUE(plan.batches[2].transparent);
}

TEST_F(BatchingTest, ContactShadowsLieUnderTheBoundsOfTallEnoughCasters) {
  // A tree: a thin trunk under a wide crown, scaled up and standing on ground at height 1.
  Mesh treeMesh = test::BoxMesh({0.4f, 2, 0.4f}, glm::vec4(1), {0, 1, 0});
  treeMesh.Append(test::BoxMesh({3, 1, 2}, glm::vec4(1), {0, 2.5f, 0}));
  MeshRenderer* tree = Place(MeshLibrary::Add(treeMesh), {5, 1, 5});
  // Local bounds are x -1.5 to 1.5, y 0 to 3, z -1 to 1. Doubled and moved to (5, 1, 5), they
  // reach 3 to each side in x and start at y = 1.
  tree->transform().localScale = glm::vec3(2);
  Place(slab, {0, 1, 0})->castShadow = false;
  Place(MeshLibrary::Add(test::BoxMesh({4, 0.02f, 4}, glm::vec4(1))), {0, 1, 0});  // a flat floor

  // A thin post: its shadow still reaches out around its foot.
  Place(MeshLibrary::Add(test::BoxMesh({0.2f, 2, 0.2f}, glm::vec4(1), {0, 1, 0})), {-5, 1, 0});

  FramePlan plan = Plan();
  ASSERT_EQ(plan.shadows.size(), 2u);
  // The post is only 0.1 wide from its axis, so the radius must have a floor that does not come
  // from the mesh width.
  EXPECT_GE(plan.shadows[1].radius, 0.4f);
  EXPECT_NEAR(plan.shadows[0].center.x, 5.0f, 1e-4f);
  EXPECT_NEAR(plan.shadows[0].center.z, 5.0f, 1e-4f);
  EXPECT_NEAR(plan.shadows[0].center.y, 1.0f, 0.05f) << "at the bottom of the world bounds";
  EXPECT_GE(plan.shadows[0].radius, 3.0f) << "covers the widest horizontal half-size (1.5 x 2)";
  EXPECT_LE(plan.shadows[0].radius, 4.0f);

  // A mesh rebuilt in place and given a new version moves its shadow with it.
  Mesh* mesh = MeshLibrary::Get(tree->mesh);
  // Writing to the vertices does not touch mesh->bounds, and RecomputeBounds is not called here.
  // The version bump alone has to make the planner measure the mesh again.
  for (Vertex& v : mesh->vertices) v.position.y += 1.0f;
  ++mesh->version;
  // The rise of 1 in mesh space is doubled by the object's scale, so the bottom goes from y = 1 to
  // 1 + 2 = 3.
  EXPECT_NEAR(Plan().shadows[0].center.y, 3.0f, 0.05f);
}

TEST_F(BatchingTest, WhatLiesOutsideTheViewIsLeftOut) {
  GameObject* eye = scene().Create("Eye");
  eye->tag = "MainCamera";
  eye->transform.localPosition = {0, 10, -10};
  eye->transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  Camera* camera = eye->AddComponent<Camera>();
  // World to view first, then view to clip space; the planner culls against this combined matrix.
  glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();

  Place(cube, {0, 1, 0});
  Place(cube, {0, 1, -30});   // behind the camera
  Place(cube, {80, 1, 0});    // far off to the side
  Place(cube, {0, 1, 1000});  // past the far plane
  // Straddling the left edge of the view: partly seen, so kept.
  glm::vec3 edge = glm::vec3(camera->ScreenPointToRay({0, 480}).GetPoint(14.0f));
  // The point lies on the ray through the left edge at half height, 14 units out, so part of the
  // cube falls inside the view. Culling by position alone could lose it.
  Place(cube, edge);

  FramePlan plan = Plan(&viewProjection);
  ASSERT_EQ(plan.batches.size(), 1u);
  EXPECT_EQ(plan.batches[0].instances.size(), 2u);
  // Shadows are culled along with their casters: two cubes kept, two shadows.
  EXPECT_EQ(plan.shadows.size(), 2u);
  EXPECT_EQ(Plan().batches[0].instances.size(), 5u) << "without a view everything is planned";
}

// A plan written frame after frame into the same one, as OnDraw keeps it, is each time the plan
// made afresh, while meshes come and go, turn see-through and back, and meet in a new order.
TEST_F(BatchingTest, APlanMadeIntoLastFramesIsTheFreshPlan) {
  MeshRenderer* first = Place(slab, {0, 1, 0});
  MeshRenderer* glass = Place(cube, {1, 1, 0}, glm::vec4(1, 1, 1, 0.5f));
  MeshRenderer* tall = Place(cube, {2, 1, 0});
  Place(slab, {3, 1, 0});
  // Compares order as well as content. Exact float comparison is right here, because both plans
  // are computed from the same transforms and colours.
  auto same = [](const FramePlan& a, const FramePlan& b) {
    if (a.batches.size() != b.batches.size() || a.shadows.size() != b.shadows.size()) return false;
    for (size_t i = 0; i < a.batches.size(); ++i) {
      const DrawBatch &x = a.batches[i], &y = b.batches[i];
      if (!(x.mesh == y.mesh) || x.transparent != y.transparent || x.instances.size() != y.instances.size())
        return false;
      for (size_t k = 0; k < x.instances.size(); ++k)
        if (x.instances[k].model != y.instances[k].model || x.instances[k].tint != y.instances[k].tint) return false;
    }
    for (size_t i = 0; i < a.shadows.size(); ++i)
      if (a.shadows[i].center != b.shadows[i].center || a.shadows[i].radius != b.shadows[i].radius) return false;
    return true;
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"as it was", [] {}},
      {"the first slab hidden: the cube's batch comes first", [&] { first->SetEnabled(false); }},
      {"the glass made opaque", [&] { glass->materials.front().color.a = 1.0f; }},
      {"the glass see-through again and the slab back",
       [&] {
         glass->materials.front().color.a = 0.5f;
         first->SetEnabled(true);
       }},
      {"every cube hidden",
       [&] {
         glass->SetEnabled(false);
         tall->SetEnabled(false);
       }},
      {"a new mesh and the cubes back",
       [&] {
         Place(MeshLibrary::Add(test::BoxMesh({1, 2, 1}, glm::vec4(1), {0, 1, 0})), {4, 1, 0});
         glass->SetEnabled(true);
         tall->SetEnabled(true);
       }},
  };
  // Lives outside the loop on purpose: each round writes over the batches, instances and shadows
  // left by the round before, so anything not cleared shows up as a difference.
  FramePlan kept;
  for (const Change& c : changes) {
    c.make();
    renderer.PlanFrameInto(kept, RenderSystem::ShownRenderers());
    EXPECT_TRUE(same(kept, Plan())) << c.what;
  }
}

TEST_F(BatchingTest, HeadlessRendererDrawsNothingAndTakesNoPicture) {
  Place(cube, {0, 1, 0});
  renderer.OnDraw();
  EXPECT_EQ(renderer.lastFrameStats().drawCalls, 0);
  std::string error;
  EXPECT_FALSE(renderer.WriteScreenshot(::testing::TempDir() + "headless.png", error));
  EXPECT_FALSE(error.empty());
}

// The failure must not flood the log, so two frames are drawn and the message is looked for from
// both ends. Equal positions mean one occurrence, but they would also match if it were absent,
// hence the check against npos before it.
TEST_F(BatchingTest, WindowedRendererWithoutAContextSaysSoOnceAndDrawsNothing) {
  RenderSystem windowed(false);
  Place(cube, {0, 1, 0});
  ::testing::internal::CaptureStderr();
  windowed.OnDraw();
  windowed.OnDraw();
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("render: the world cannot be drawn"), std::string::npos) << said;
  EXPECT_EQ(said.find("cannot be drawn"), said.rfind("cannot be drawn")) << "said once: " << said;
  std::string error;
  EXPECT_FALSE(windowed.WriteScreenshot(::testing::TempDir() + "none.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lumora
