// Particle bursts, trails and line renderers: their state and the geometry they hand the renderer.
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/line_renderer.h"
#include "platform/animation/near.h"
#include "platform/animation/particle_burst.h"
#include "platform/animation/trail_renderer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// 8 faces of 3 corners each, none shared between faces.
constexpr size_t VERTICES_PER_PARTICLE = 24;  // an octahedron, one vertex per face corner

class EffectsTest : public HeadlessFixture {
 protected:
  // A puff at (0, 1, 0), set up before it is shown, as a template would make it: it bursts when shown.
  ParticleBurst* Puff(int count, float lifetime, const std::function<void(ParticleBurst&)>& setUp = {}) {
    scene().BeginBuild();
    GameObject* go = scene().Create("Puff");
    go->transform.localPosition = glm::vec3(0, 1, 0);
    auto* burst = go->AddComponent<ParticleBurst>();
    burst->count = count;
    burst->lifetime = lifetime;
    // Without jitter the particles all die on the same frame, which lets the tests count frames.
    burst->lifetimeJitter = 0.0f;
    // Runs after the defaults above, so a test can override any of them, and before the build
    // ends, so the burst starts with the test's values.
    if (setUp) setUp(*burst);
    scene().EndBuild();
    return burst;
  }
  static const Mesh& MeshOf(MeshHandle h) {
    const Mesh* m = MeshLibrary::Get(h);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return a mesh. The empty one is static so that the reference outlives the call.
    EXPECT_NE(m, nullptr);
    static const Mesh empty;
    return m ? *m : empty;
  }
};

TEST_F(EffectsTest, ParticlesLiveTheirLifetimeAndThenAreGone) {
  ParticleBurst* burst = Puff(10, 0.5f);
  // One frame short of the 30 in 0.5 s: all particles are still there, and the next step removes
  // them together.
  Step(29);
  EXPECT_EQ(burst->particles().size(), 10u);
  EXPECT_EQ(MeshOf(burst->mesh()).vertices.size(), 10 * VERTICES_PER_PARTICLE);
  auto* renderer = burst->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh, burst->mesh());
  Step();
  EXPECT_TRUE(burst->particles().empty());
  EXPECT_FALSE(burst->IsAlive());
  EXPECT_TRUE(MeshOf(burst->mesh()).vertices.empty());
}

TEST_F(EffectsTest, ParticlesRiseFallShrinkAndFade) {
  ParticleBurst* burst = Puff(1, 1.0f, [](ParticleBurst& b) {
    // No spread, jitter or drag: the particle goes straight up and its path can be worked out by
    // hand.
    b.spreadAngle = 0.0f;
    b.speed = 3.0f;
    b.speedJitter = 0.0f;
    b.drag = 0.0f;
    b.gravity = 6.0f;
    b.startSize = 0.4f;
  });
  Step(30);
  ASSERT_EQ(burst->particles().size(), 1u);
  const Particle& p = burst->particles()[0];
  // 3 up and 6 down for half a second: 1.5 - 0.75 above the start, to within a frame's step.
  EXPECT_NEAR(p.position.y, 1.0f + 0.75f, 0.05f);
  // 3 up less 6 * 0.5 is 0, the top of the flight. Half the lifetime has gone, so size and alpha
  // are at half of their start.
  EXPECT_NEAR(p.velocity.y, 0.0f, 1e-3f);
  EXPECT_NEAR(p.size, 0.2f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
}

TEST_F(EffectsTest, ARepeatingBurstComesAgainUntilStopped) {
  ParticleBurst* burst = Puff(4, 0.5f, [](ParticleBurst& b) { b.repeatInterval = 0.25f; });
  // 15 frames are 0.25 s, when the second burst of 4 joins the first, which lives for 0.5 s: 8
  // particles.
  Step(15);
  EXPECT_EQ(burst->particles().size(), 8u);
  burst->Stop();
  // Half a second is a full lifetime, so even the newest particles are gone, unless Stop had let
  // another burst come.
  Step(30);
  EXPECT_FALSE(burst->IsAlive());
}

TEST_F(EffectsTest, ATrailFollowsItsObjectAndFadesBehindIt) {
  GameObject* keeper = scene().Create("Keeper");
  auto* trail = keeper->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  // Less than the 0.1 moved per frame below, so each frame's step is long enough for a new point.
  trail->minVertexDistance = 0.05f;
  trail->startWidth = 0.4f;
  trail->endWidth = 0.0f;
  for (int i = 0; i < 60; ++i) {
    keeper->transform.localPosition.x += 0.1f;
    Step();
  }
  std::vector<glm::vec3> points = trail->GetPositions();
  ASSERT_GE(points.size(), 10u);
  // 0.25 s is 15 frames, plus one for the point at the object itself.
  EXPECT_LE(points.size(), 16u);  // a quarter of a second of points, one a frame
  // The points run from newest to oldest: the front is at the object, the back is the tail.
  EXPECT_TRUE(Near(points.front(), keeper->transform.position()));
  EXPECT_GT(points.front().x, points.back().x);

  const Mesh& mesh = MeshOf(trail->mesh());
  // Each point gives two vertices, one on each edge of the strip, so the first pair spans the head
  // and the last pair the tail.
  ASSERT_EQ(mesh.vertices.size(), 2 * points.size());
  float headWidth = glm::distance(mesh.vertices[0].position, mesh.vertices[1].position);
  float tailWidth = glm::distance(mesh.vertices[mesh.vertices.size() - 2].position, mesh.vertices.back().position);
  EXPECT_NEAR(headWidth, 0.4f, 1e-4f);
  EXPECT_LT(tailWidth, 0.1f);

  // 20 frames outlast the 15 a point lives. At most one point is left, and a strip needs two.
  Step(20);  // standing still: the old points run out
  EXPECT_LE(trail->positionCount(), 1u);
  EXPECT_TRUE(MeshOf(trail->mesh()).vertices.empty());
}

TEST_F(EffectsTest, AShownTrailStartsFresh) {
  GameObject* keeper = scene().Create("Keeper");
  auto* trail = keeper->AddComponent<TrailRenderer>();
  // Far longer than the test, so the point from before hiding cannot simply have expired: a count
  // of 1 means that showing the trail cleared it. Otherwise a streak would run 20 units to the new
  // place.
  trail->time = 10.0f;
  Step();
  keeper->SetActive(false);
  keeper->transform.localPosition = glm::vec3(20, 0, 0);
  keeper->SetActive(true);
  Step();
  EXPECT_EQ(trail->positionCount(), 1u);
}

TEST_F(EffectsTest, ALineIsAStripOfItsWidthThroughItsPoints) {
  GameObject* arc = scene().Create("ThrowPreview");
  arc->transform.localPosition = glm::vec3(10, 0, 0);  // the points are in world space
  auto* line = arc->AddComponent<LineRenderer>();
  std::vector<glm::vec3> points = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}};
  line->SetPositions(points);
  line->startWidth = 0.2f;
  line->endWidth = 0.4f;
  Step();
  const Mesh& mesh = MeshOf(line->mesh());
  // 4 points with 2 vertices each, and 3 segments of 2 triangles, 3 * 6 = 18 indices.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.indices.size(), 18u);
  for (size_t i = 0; i < points.size(); ++i) {
    // The vertices are local to the arc, which stands at x = 10, so they go back to world space
    // before being compared with the points.
    glm::vec3 a = arc->transform.TransformPoint(mesh.vertices[2 * i].position);
    glm::vec3 b = arc->transform.TransformPoint(mesh.vertices[2 * i + 1].position);
    EXPECT_TRUE(Near((a + b) * 0.5f, points[i]));
    // The width goes evenly from 0.2 at the first point to 0.4 at the last, about 0.267 at the
    // second.
    EXPECT_NEAR(glm::distance(a, b), 0.2f + 0.2f * static_cast<float>(i) / 3.0f, 1e-4f);
    EXPECT_TRUE(Near(mesh.vertices[2 * i].normal, glm::vec3(0, 1, 0)));  // faces up, lit from above
  }

  // Copied by value, since mesh is a reference and would show the new version after a rebuild.
  uint32_t version = mesh.version;
  Step();
  EXPECT_EQ(MeshOf(line->mesh()).version, version);  // nothing changed, nothing rebuilt
  line->SetPosition(3, glm::vec3(3, 2, 0));
  Step();
  EXPECT_GT(MeshOf(line->mesh()).version, version);
}

TEST_F(EffectsTest, ADisabledLineIsHidden) {
  GameObject* arc = scene().Create("ThrowPreview");
  auto* line = arc->AddComponent<LineRenderer>();
  line->SetPositions(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}});
  Step();
  auto* renderer = arc->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  line->SetEnabled(false);
  // Checked without a step in between: the renderer follows the line at once.
  EXPECT_FALSE(renderer->enabled());
  line->SetEnabled(true);
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(EffectsTest, ARendererLeftBehindByItsEffectShowsNothingOfTheNextOne) {
  GameObject* first = scene().Create("First");
  auto* line = first->AddComponent<LineRenderer>();
  line->SetPositions(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}});
  Step();
  auto* renderer = first->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer->mesh);
  // Only the line goes; its object and the MeshRenderer stay, and the renderer must let go of the
  // mesh.
  Destroy(line);
  Step();
  EXPECT_FALSE(renderer->mesh);

  auto* next = scene().Create("Next")->AddComponent<LineRenderer>();
  next->SetPositions(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 5}});
  Step();
  EXPECT_EQ(MeshOf(next->mesh()).vertices.size(), 4u);
  // Checked again now that another line has a mesh, in case the first one's handle has come to
  // refer to it.
  EXPECT_FALSE(renderer->mesh);
}

}  // namespace
}  // namespace lumora
