// A world-space label turns with the camera's pitch; its yaw correction is the parent's
// rotation quaternion's y component read as degrees, not the parent's angle.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "support/headless_fixture.h"
#include "ui/canvas_camera_rotator.h"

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

}  // namespace
}  // namespace lumora
