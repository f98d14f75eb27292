// The hunting scenes' small pieces: the throw arc's points and its hiding, and the rope that
// hangs between two anchors.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/line_renderer.h"
#include "platform/animation/rope.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/mesh_renderer.h"
#include "player/hunting_aux.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Checks the throw preview and the rope by building bare objects in a headless scene, stepping
// frames and reading back the points the components hold. A component works from the positions of
// its end objects, so a test places those first, steps, and only then looks at points or renderer.
// The arc is compared with its formula number by number, while the rope, being simulated, is held
// to tolerances except at its two ends, which must match the anchors exactly.
class HuntingAuxTest : public HeadlessFixture {};

TEST_F(HuntingAuxTest, TheThrowArcRisesFromTheStartAlongTheFormula) {
  GameObject* from = scene().Create("Start");
  from->transform.localPosition = {1.0f, 2.0f, 3.0f};
  GameObject* to = scene().Create("ThrowPreview");
  to->transform.localPosition = {7.0f, 2.0f, -5.0f};  // |T - S| = 10
  auto* preview = to->AddComponent<ThrowPreview>();
  preview->start = from;
  preview->active = true;
  Step();

  const auto& points = preview->GetPositions();
  ASSERT_EQ(points.size(), 20u);
  struct Case {
    int i;
    glm::vec3 expected;
  };
  // f = i / 20; y = 2 + sin(90 - 90 f degrees) * 10 f.
  const Case cases[] = {
      {0, {1.0f, 2.0f, 3.0f}},                                           // on S
      {5, {2.5f, 2.0f + std::sin(glm::radians(67.5f)) * 2.5f, 1.0f}},    // f = 1/4
      {10, {4.0f, 2.0f + std::sin(glm::radians(45.0f)) * 5.0f, -1.0f}},  // f = 1/2
      {19, {6.7f, 2.0f + std::sin(glm::radians(4.5f)) * 9.5f, -4.6f}},   // the last, short of T
  };
  // Worked for i = 5: f = 0.25, so x = 1 + 6 * 0.25 = 2.5, z = 3 - 8 * 0.25 = 1, and the lift is
  // sin(67.5 degrees) * 2.5, about 2.31, which puts y near 4.31.
  for (const Case& c : cases) {
    EXPECT_NEAR(points[c.i].x, c.expected.x, 1e-4f) << "i = " << c.i;
    EXPECT_NEAR(points[c.i].y, c.expected.y, 1e-4f) << "i = " << c.i;
    EXPECT_NEAR(points[c.i].z, c.expected.z, 1e-4f) << "i = " << c.i;
  }

  // It follows its ends each frame.
  to->transform.localPosition = {1.0f, 2.0f, 13.0f};
  // The ends now lie 10 apart along z alone, from 3 to 13, so point 10 at f = 1/2 must reach z =
  // 8; points left from the first step would still say -1.
  Step();
  EXPECT_NEAR(preview->GetPositions()[10].z, 8.0f, 1e-4f);
}

TEST_F(HuntingAuxTest, TheThrowArcIsHiddenWhileInactiveAndShowsAgainWhenSet) {
  GameObject* from = scene().Create("Start");
  GameObject* to = scene().Create("ThrowPreview");
  to->transform.localPosition = {0.0f, 0.0f, 4.0f};
  auto* preview = to->AddComponent<ThrowPreview>();
  preview->start = from;
  preview->active = true;
  Step(2);
  auto* renderer = to->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_TRUE(renderer->enabled());

  preview->active = false;
  Step();
  EXPECT_FALSE(renderer->enabled());
  preview->active = true;
  Step();
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(HuntingAuxTest, ARopeHangsBetweenItsAnchorsAtItsLengthAndFollowsThem) {
  GameObject* left = scene().Create("LeftPost");
  left->transform.localPosition = {0.0f, 5.0f, 0.0f};
  GameObject* right = scene().Create("RightPost");
  right->transform.localPosition = {4.0f, 5.0f, 0.0f};
  GameObject* holder = scene().Create("Rope");
  auto* rope = holder->AddComponent<Rope>();
  rope->length = 5.0f;  // slack: it sags
  auto* initializer = holder->AddComponent<RopeInitializer>();
  initializer->rope = rope;
  initializer->Initialize(left, right);

  // A second of frames, the right post walking away and back meanwhile.
  for (int frame = 0; frame < 60; ++frame) {
    // The gap swings between 3.5 and 4.5, under the length of 5 throughout, so the rope stays
    // slack and the length and sag checks below hold wherever the walk stops.
    right->transform.localPosition.x = 4.0f + 0.5f * std::sin(static_cast<float>(frame) * 0.1f);
    Step();
  }
  const auto& points = rope->GetPositions();
  ASSERT_EQ(points.size(), static_cast<size_t>(rope->pointCount));
  EXPECT_NEAR(rope->CurrentLength(), 5.0f, 5.0f * 0.03f);
  EXPECT_EQ(points.front(), left->transform.position());
  EXPECT_EQ(points.back(), right->transform.position());
  EXPECT_LT(points[points.size() / 2].y, 5.0f - 0.5f) << "the middle sags under gravity";
  EXPECT_EQ(holder->GetComponent<LineRenderer>()->GetPositions(), points) << "drawn through its points";
}

}  // namespace
}  // namespace lumora
