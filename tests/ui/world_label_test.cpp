// A world-space label turns with the camera's pitch; its yaw correction is the parent's
// rotation quaternion's y component read as degrees, not the parent's angle.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scene.h"
#include "support/headless_fixture.h"
#include "ui/canvas_camera_rotator.h"
#include "ui/world_label_fade.h"

namespace lumora {
namespace {

class WorldLabelTest : public HeadlessFixture {};

TEST_F(WorldLabelTest, ALabelTakesTheCameraPitchAndAQuaternionComponentAsItsYaw) {
  Scene& s = scene();
  GameObject* eye = s.Create("Camera");
  eye->tag = "MainCamera";
  eye->transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  eye->AddComponent<Camera>();

  GameObject* enclosure = s.Create("Enclosure");
  enclosure->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  GameObject* label = s.Create("Label", enclosure);
  label->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  auto* rotator = label->AddComponent<CanvasCameraRotator>();
  Step(2);

  ASSERT_TRUE(rotator->initialized);
  EXPECT_EQ(rotator->eventCamera.Get(), eye->GetComponent<Camera>());
  float yawDegrees = -std::sin(glm::radians(45.0f));  // -(y of a 90 degree turn) = -0.7071 degrees
  glm::quat expected = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  glm::quat actual = label->transform.rotation();
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// A pad's price never draws under the HUD: over the gold counter, or cut by the screen's edge,
// it fades out; once clear it fades back in.
TEST_F(WorldLabelTest, ALabelUnderTheHudOrOverTheEdgeFadesAndComesBackWhenClear) {
  test::ViewportGuard viewport;
  Scene& s = scene();
  GameObject* eye = s.Create("Camera");
  eye->tag = "MainCamera";
  eye->transform.localPosition = {0.0f, 10.0f, -10.0f};
  eye->transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  eye->AddComponent<Camera>();

  GameObject* label = s.Create("Price");
  label->AddComponent<CanvasCameraRotator>();
  label->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  label->AddComponent<RectTransform>()->SetSizeDelta({400.0f, 160.0f});
  auto* fade = label->AddComponent<WorldLabelFade>();
  fade->group = label->AddComponent<CanvasGroup>();

  Canvas* hud = test::MakeCanvas(s, 10, "HUD");
  RectTransform* counter = test::MakeElement(s, hud->gameObject(), {0.5f, 0.5f}, {400, 112}, {0, 0}, "PanelGold");
  counter->gameObject()->AddComponent<HudObstacle>();
  counter->gameObject()->SetActive(false);
  Step(2);
  glm::vec4 rect;
  ASSERT_TRUE(fade->ScreenRect(rect));
  EXPECT_TRUE(fade->clear());
  EXPECT_EQ(fade->group->alpha, 1.0f);

  // The counter shows right over the label: it fades out within its fade time.
  counter->gameObject()->SetActive(true);
  counter->transform().SetPosition({rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f, 0.0f});
  Step();
  EXPECT_FALSE(fade->clear());
  StepSeconds(WorldLabelFade::FADE_SECONDS + 0.05);
  EXPECT_EQ(fade->group->alpha, 0.0f);

  counter->gameObject()->SetActive(false);  // the counter away: back in
  StepSeconds(WorldLabelFade::FADE_SECONDS + 0.05);
  EXPECT_TRUE(fade->clear());
  EXPECT_EQ(fade->group->alpha, 1.0f);

  // Half off the screen's right edge: faded, not cut.
  glm::vec2 size = Camera::ViewportSize();
  Camera* camera = eye->GetComponent<Camera>();
  for (float x = 0.0f; x < 40.0f; x += 0.25f) {
    label->transform.localPosition = {x, 0.0f, 0.0f};
    if (camera->WorldToScreenPoint(label->transform.position()).x >= size.x) break;
  }
  ASSERT_GE(camera->WorldToScreenPoint(label->transform.position()).x, size.x) << "its middle on the edge";
  Step();
  EXPECT_FALSE(fade->clear());
}

}  // namespace
}  // namespace lumora
