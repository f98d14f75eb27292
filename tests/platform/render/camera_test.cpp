/*
 * Checks the mapping between screen points and world rays, the choice of the main camera, and the
 * viewport that RenderSystem carves out of a window. Cameras are built in the fixture's scene and
 * read the viewport size from static state on Camera, which CameraTest resets around each test.
 * RenderSystem::SetWindowSize writes that same state, so the last test puts the default size back
 * itself.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

class CameraTest : public HeadlessFixture {
 protected:
  // The viewport is shared by every camera in the process, so a size set in one test would
  // otherwise leak into the next.
  void SetUp() override { Camera::SetViewportSize({540, 960}); }
  void TearDown() override { Camera::SetViewportSize({540, 960}); }

  // A follow camera: behind and above its target, looking down at 45 degrees.
  Camera* MakeCamera(const char* tag = "MainCamera", glm::vec3 position = {0, 14, -14}, float pitch = 45.0f) {
    GameObject* object = scene().Create("Camera");
    object->tag = tag;
    object->transform.localPosition = position;
    // With no pitch the camera faces +z. A positive turn about +x tips that direction downwards,
    // so 45 degrees looks equally forward and down.
    object->transform.localRotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    return object->AddComponent<Camera>();
  }
};

// A ray is cast through a screen point, followed for some distance and projected back, which must
// land on the same point. Screen origin is the bottom left with y upwards, and the corners and
// both viewport shapes would expose a swapped axis or a wrong aspect.
TEST_F(CameraTest, ScreenPointsRoundTripThroughRays) {
  Camera* camera = MakeCamera();
  struct Case {
    const char* label;
    glm::vec2 viewport;
    glm::vec2 screen;
    float distance;
  };
  const Case cases[] = {
      {"centre", {540, 960}, {270, 480}, 20.0f},
      {"bottom left corner", {540, 960}, {0, 0}, 5.0f},
      {"top right corner", {540, 960}, {540, 960}, 80.0f},
      {"off centre", {540, 960}, {100, 700}, 33.0f},
      {"large portrait viewport", {1080, 1920}, {900, 150}, 12.0f},
      {"landscape viewport", {960, 540}, {50, 500}, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Camera::SetViewportSize(c.viewport);
    Ray ray = camera->ScreenPointToRay(c.screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(c.distance));
    EXPECT_NEAR(back.x, c.screen.x, 0.05f);
    EXPECT_NEAR(back.y, c.screen.y, 0.05f);
    // Depth is measured along the camera's forward axis, not along the ray, so off centre it
    // differs from c.distance and only its sign is checked.
    EXPECT_GT(back.z, 0.0f);
  }
}

TEST_F(CameraTest, ProjectionKeepsScreenRightAsWorldRightAndUsesVerticalFieldOfView) {
  Camera* camera = MakeCamera("MainCamera", {0, 0, 0}, 0.0f);  // at the origin facing +z
  camera->fieldOfView = 60.0f;

  glm::vec3 ahead = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
  // The third component is the distance in front of the camera in world units, not a 0 to 1 depth
  // value.
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);

  // Screen right is world +x and screen up is world +y for a camera facing +z.
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}).x, 270.0f);
  EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}).y, 480.0f);

  // Half the vertical field of view above the axis is the top edge of the viewport.
  float up = std::tan(glm::radians(30.0f)) * 10.0f;
  // At depth 10 the top edge is tan(30 degrees) * 10, about 5.77 up, and maps to y = 960. The
  // right edge is that times 540 / 960, about 3.25, and maps to x = 540.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, up, 10}).y, 960.0f, 0.01f);
  // The horizontal extent follows the viewport's aspect.
  EXPECT_NEAR(camera->WorldToScreenPoint({up * 540.0f / 960.0f, 0, 10}).x, 540.0f, 0.01f);

  // The tilted follow camera: screen up is world forward on the ground.
  Camera* follow = MakeCamera("Untagged");
  EXPECT_GT(follow->WorldToScreenPoint({0, 0, 3}).y, follow->WorldToScreenPoint({0, 0, 0}).y);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
  Camera* camera = MakeCamera();
  glm::vec3 behind = camera->transform().position() - camera->transform().forward() * 5.0f;
  glm::vec3 screen = camera->WorldToScreenPoint(behind);
  EXPECT_NEAR(screen.z, -5.0f, 1e-4f);
  // Callers may project points they have not tested for being in front, so the result has to stay
  // usable there too.
  EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
  // In the camera's own plane the depth is zero and the result stays finite.
  glm::vec3 beside = camera->WorldToScreenPoint(camera->transform().position() + camera->transform().right());
  // At depth zero a plain perspective divide would be a division by zero.
  EXPECT_NEAR(beside.z, 0.0f, 1e-4f);
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

// Each camera is made to fail one condition, and main() is asked again after each change, so the
// answer has to follow the scene's current state.
TEST_F(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);

  MakeCamera("Untagged");
  EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main camera";

  Camera* disabled = MakeCamera();
  disabled->SetEnabled(false);
  Camera* hidden = MakeCamera();
  hidden->gameObject()->SetActive(false);
  GameObject* parent = scene().Create("Parent");
  Camera* nested = MakeCamera();
  // Parent was created before the later camera, so in tree order its child comes first.
  nested->transform().SetParent(&parent->transform);
  Camera* later = MakeCamera();
  EXPECT_EQ(Camera::main(), nested) << "disabled and inactive cameras are skipped, scene order decides";

  parent->SetActive(false);
  EXPECT_EQ(Camera::main(), later) << "a camera under an inactive parent is not active";

  later->gameObject()->tag = "Untagged";
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* kept = MakeCamera();
  DontDestroyOnLoad(kept->gameObject());
  // The other cameras leave with the old scene; only the kept one remains to be found.
  LoadEmptyScene(1, "Other");
  EXPECT_EQ(Camera::main(), kept) << "a camera that survives scene loads still counts";
}

// Windows wider than 9:16 get a column of height * 9 / 16, rounded, and centred with integer
// division. For 1920 x 1080 the width is 607.5, so 608, and the left edge (1920 - 608) / 2 = 656.
// For the square one it is 562.5, so 563, and 437 / 2 = 218. Narrower windows are used whole.
TEST(GameViewportTest, LandscapeWindowsKeepACentredPortraitViewport) {
  struct Case {
    const char* label;
    glm::ivec2 window;
    glm::ivec4 viewport;
  };
  const Case cases[] = {
      {"default portrait", {540, 960}, {0, 0, 540, 960}},   {"exactly 9:16", {1080, 1920}, {0, 0, 1080, 1920}},
      {"narrower than 9:16", {400, 960}, {0, 0, 400, 960}}, {"landscape", {1920, 1080}, {656, 0, 608, 1080}},
      {"square", {1000, 1000}, {218, 0, 563, 1000}},        {"one pixel wider than 9:16", {541, 960}, {0, 0, 540, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RenderSystem::GameViewport(c.window), c.viewport);
  }

  // The cameras and the pointer follow the window the renderer is told about.
  RenderSystem renderer(true);
  // Even a headless renderer passes the new size on to Camera's static viewport.
  renderer.SetWindowSize({1920, 1080});
  EXPECT_EQ(Camera::ViewportSize(), glm::vec2(608, 1080));
  EXPECT_EQ(Camera::ViewportOrigin(), glm::vec2(656, 0));
  // No fixture restores the viewport in this test, so this step also leaves the default behind for
  // later ones.
  renderer.SetWindowSize({540, 960});
  EXPECT_EQ(Camera::ViewportSize(), glm::vec2(540, 960));
  EXPECT_EQ(Camera::ViewportOrigin(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace lumora
