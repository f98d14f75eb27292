// The renderer drawing into a real GL context (SDL's offscreen driver, Mesa's llvmpipe).
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/test_meshes.h"
#include "support/gl_context.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

using test::Rgb;
using test::ToRgb;

// Allows a difference of 2 for rounding in the driver. Calls with three arguments further down
// reach test::Near through argument-dependent lookup and set their own tolerance.
bool Near(Rgb a, Rgb b) { return test::Near(a, b, 2); }

class GlRenderTest : public test::GlFixture {
 protected:
  // Adds a new mesh on every call, so objects placed this way never share a batch, even if their
  // shapes are equal. The draw call counts below build on that.
  MeshRenderer* Place(Mesh mesh, glm::vec3 position, glm::vec4 tint = glm::vec4(1)) {
    GameObject* object = scene().Create("Thing");
    object->transform.localPosition = position;
    return object->AddComponent<MeshRenderer>(MeshLibrary::Add(std::move(mesh)), Material{"paint", tint, {}});
  }

  // A box on a square of grass under the sun, with a tree beside it, seen from a low camera
  // so the horizon and some sky are in view.
  Camera* BuildScene() {
    // The ground's top is at y = 1, reaching 8 to each side, and the box and tree stand on it. It
    // casts no shadow, which leaves two casters in the scene.
    Place(test::BoxMesh({16, 1, 16}, grass, {0, 0.5f, 0}), {0, 0, 0})->castShadow = false;
    Place(test::BoxMesh({2, 2, 2}, {0.9f, 0.9f, 0.9f, 1}, {0, 1, 0}), {-3, 1, 0});
    Mesh tree = test::BoxMesh({0.4f, 2, 0.4f}, {0.5f, 0.3f, 0.2f, 1}, {0, 1, 0});
    tree.Append(test::BoxMesh({3, 1, 3}, {0.2f, 0.6f, 0.2f, 1}, {0, 2.5f, 0}));
    Place(std::move(tree), {3, 1, 0});
    GameObject* eye = scene().Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform.localPosition = {0, 7, -14};
    eye->transform.localRotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    return eye->AddComponent<Camera>();
  }

  // The drawn pixel under a screen point of the game viewport.
  Rgb PixelAt(glm::vec2 screen) const {
    // Screen points and GL window coordinates both start at the bottom left, so adding the
    // viewport's origin is enough and no flip is needed.
    glm::vec2 window = Camera::ViewportOrigin() + screen;
    unsigned char px[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The frame is read from the back buffer, so pixels have to be fetched after OnDraw and before
    // any buffer swap.
    glReadBuffer(GL_BACK);
    glReadPixels(int(window.x), int(window.y), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
  }
  // Projects with the viewport in force now, so it matches the picture only if the camera and
  // window have not changed since the last OnDraw.
  Rgb PixelOf(const Camera& camera, glm::vec3 world) const {
    return PixelAt(glm::vec2(camera.WorldToScreenPoint(world)));
  }

  const glm::vec4 grass{0.4f, 0.75f, 0.3f, 1};
};

// Colours are mostly compared with each other instead of with fixed values, so lighting can be
// tuned without breaking the test as long as the relations hold.
TEST_F(GlRenderTest, DrawsSkySeaLitFacesAndContactShadows) {
  Camera* camera = BuildScene();
  RenderSystem renderer(false);
  renderer.OnDraw();
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // Five pixels below the top of a 960 high viewport, well above the horizon.
  Rgb sky = PixelAt({270, 955});
  EXPECT_TRUE(Near(sky, ToRgb(camera->backgroundColor))) << "sky " << sky;

  Rgb sea = PixelOf(*camera, {-5, 0, 20});
  EXPECT_GT(sea.b, sea.r + 40) << "sea " << sea;
  EXPECT_GT(sea.g, sea.r + 40) << "sea " << sea;
  // Both points lie on the water at y = 0; the farther one must come out darker.
  Rgb nearSea = PixelOf(*camera, {0, 0, 30}), farSea = PixelOf(*camera, {0, 0, 250});
  EXPECT_GT(nearSea.Sum(), farSea.Sum()) << "shallow water " << nearSea << " deep water " << farSea;

  // The middle of the box's upper face at y = 3 and the middle of the face turned to the camera at
  // z = -1.
  Rgb top = PixelOf(*camera, {-3, 3, 0}), side = PixelOf(*camera, {-3, 2, -1});
  EXPECT_GT(top.Sum(), side.Sum() + 30) << "top " << top << " side " << side;
  // The three channels sum to 765 at pure white, so staying under 750 shows that the light does
  // not clip.
  EXPECT_LT(top.Sum(), 3 * 250) << "a lit face is not burnt white " << top;

  // The first point is open grass. The second is under the crown, which reaches to z = -1.5, but
  // in front of the trunk, so the camera sees the ground there.
  Rgb ground = PixelOf(*camera, {0, 1, -4}), shaded = PixelOf(*camera, {3, 1, -0.9f});
  EXPECT_GT(ground.g, ground.r) << "grass " << ground;
  EXPECT_LT(shaded.Sum(), ground.Sum() - 15) << "shadow " << shaded << " ground " << ground;
  EXPECT_GT(shaded.Sum(), ground.Sum() / 3) << "a contact shadow is soft, not black " << shaded;

  const RenderStats& stats = renderer.lastFrameStats();
  // Sea and shadows are left out of this count, though they do count as draw calls and triangles.
  EXPECT_EQ(stats.instances, 3);
  EXPECT_EQ(stats.drawCalls, 5) << "sea, three meshes, one pass of shadows";
  // Sea 2, then four boxes of 12 since the tree is made of two, then 2 for each of the two
  // shadows: 2 + 48 + 4 = 54.
  EXPECT_EQ(stats.triangles, 2 + 3 * 12 + 12 + 2 * 2);
}

// 400 props share two handles, so they add two draw calls, not 400, and their shadows join the
// single shadow pass.
TEST_F(GlRenderTest, RepeatedMeshesCostOneDrawCallEach) {
  Camera* camera = BuildScene();
  // Raised and tilted so that the whole grid is in view; a culled prop would lower the instance
  // count.
  camera->transform().localPosition = {0, 40, -30};
  camera->transform().localRotation = glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0));
  MeshHandle post = MeshLibrary::Add(test::BoxMesh({0.3f, 1, 0.3f}, glm::vec4(1), {0, 0.5f, 0}));
  MeshHandle stone = MeshLibrary::Add(test::BoxMesh({0.5f, 0.4f, 0.5f}, glm::vec4(0.6f), {0, 0.2f, 0}));
  for (int i = 0; i < 400; ++i) {
    GameObject* object = scene().Create("Prop");
    // A grid of 20 by 20 with 0.75 spacing runs from -7.5 to 6.75 in x and z, inside the ground's
    // edges, at the height of its top.
    object->transform.localPosition = {-7.5f + float(i % 20) * 0.75f, 1, -7.5f + float(i / 20) * 0.75f};
    object->AddComponent<MeshRenderer>(i % 2 ? post : stone, Material{"paint", {0.5f + 0.001f * i, 0.4f, 0.3f, 1}, {}});
  }
  RenderSystem renderer(false);
  renderer.OnDraw();
  const RenderStats& stats = renderer.lastFrameStats();
  EXPECT_EQ(stats.instances, 403);
  EXPECT_EQ(stats.drawCalls, 1 + 3 + 2 + 1) << "sea, the scene's three meshes, two prop meshes, shadows";
}

TEST_F(GlRenderTest, ChangedMeshIsUploadedAgain) {
  Camera* camera = BuildScene();
  MeshRenderer* box = Place(test::BoxMesh({2, 2, 2}, {1, 0, 0, 1}, {0, 1, 0}), {0, 1, 4});
  RenderSystem renderer(false);
  renderer.OnDraw();
  // The box spans y 1 to 3, so this is the middle of its upper face.
  Rgb before = PixelOf(*camera, {0, 3, 4});
  EXPECT_GT(before.r, before.b + 60) << before;

  Mesh* mesh = MeshLibrary::Get(box->mesh);
  for (Vertex& v : mesh->vertices) v.color = {0, 0, 1, 1};
  // The vertices are edited behind the renderer's back; the version is what tells it that its GPU
  // copy is out of date.
  ++mesh->version;
  renderer.OnDraw();
  Rgb after = PixelOf(*camera, {0, 3, 4});
  EXPECT_GT(after.b, after.r + 60) << after;
}

// Retagging leaves the camera enabled but no longer main. With no view to draw from, the whole
// window takes the renderer's own skyColor, not a camera's background.
TEST_F(GlRenderTest, WithoutAMainCameraOnlyTheSkyIsCleared) {
  BuildScene()->gameObject()->tag = "Untagged";
  RenderSystem renderer(false);
  renderer.OnDraw();
  for (glm::vec2 p : {glm::vec2(1, 1), glm::vec2(270, 480), glm::vec2(539, 959)})
    EXPECT_TRUE(Near(PixelAt(p), ToRgb(renderer.skyColor))) << PixelAt(p);
  EXPECT_EQ(renderer.lastFrameStats().drawCalls, 0);
}

// For a height of 540 the column is 303.75 wide, so 304, and starts at (960 - 304) / 2 = 328. It
// covers x 328 to 631.
TEST_F(GlRenderTest, LandscapeWindowShowsTheWorldInAPortraitColumnWithSeaBeside) {
  BuildScene();
  SDL_Window* wide = SDL_CreateWindow("wide", 0, 0, 960, 540, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(wide, nullptr) << SDL_GetError();
  ASSERT_EQ(SDL_GL_MakeCurrent(wide, context), 0) << SDL_GetError();
  // No window size is passed in: OnDraw has to find it from the window that is current.
  RenderSystem renderer(false);
  renderer.OnDraw();
  EXPECT_EQ(renderer.viewport(), glm::ivec4(328, 0, 304, 540));
  EXPECT_EQ(Camera::ViewportSize(), glm::vec2(304, 540));
  EXPECT_EQ(Camera::ViewportOrigin(), glm::vec2(328, 0));

  unsigned char row[960 * 3];
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Row 530 is ten below the top, where the column shows sky and the bars show sea colour, so the
  // border is easy to tell.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 530, 960, 1, GL_RGB, GL_UNSIGNED_BYTE, row);
  auto at = [&](int x) { return Rgb{row[x * 3], row[x * 3 + 1], row[x * 3 + 2]}; };
  Rgb sea = ToRgb(renderer.seaColor);
  // 327 and 632 are the last pixels outside the column on either side, which catches a border that
  // is off by one.
  for (int x : {0, 327, 632, 959}) EXPECT_TRUE(Near(at(x), sea)) << "x " << x << " " << at(x);
  EXPECT_TRUE(Near(at(480), ToRgb(Camera::main()->backgroundColor))) << "sky in the column " << at(480);

  // The context goes back to the fixture's window before the wide one is destroyed, so later GL
  // calls do not target a dead window.
  SDL_GL_MakeCurrent(window, context);
  SDL_DestroyWindow(wide);
}

TEST_F(GlRenderTest, GlErrorIsSaidOnceAndTheFrameStillDraws) {
  Camera* camera = BuildScene();
  RenderSystem renderer(false);
  // Messages that are said once are remembered for the whole process, so an earlier test could
  // have used this one up.
  ResetLogOnce();
  ::testing::internal::CaptureStderr();
  for (int frame = 0; frame < 2; ++frame) {
    glEnable(0x7fff);  // not a capability: GL_INVALID_ENUM, as a faulty caller would leave it
    renderer.OnDraw();
  }
  std::string said = ::testing::internal::GetCapturedStderr();
  const std::string message = "OpenGL reported GL_INVALID_ENUM";
  EXPECT_NE(said.find(message), std::string::npos) << said;
  EXPECT_EQ(said.find(message), said.rfind(message)) << "said once: " << said;
  // OnDraw must have taken the pending error off GL's queue, or it would be blamed on later code.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_TRUE(Near(PixelAt({270, 955}), ToRgb(camera->backgroundColor)));
  EXPECT_EQ(renderer.lastFrameStats().instances, 3);
}

TEST_F(GlRenderTest, ScreenshotIsAPngOfTheWholeWindowTopRowFirst) {
  BuildScene();
  RenderSystem renderer(false);
  std::string error;
  const std::string path = ::testing::TempDir() + "render_test_shot.png";
  EXPECT_FALSE(renderer.WriteScreenshot(path, error)) << "nothing drawn yet";
  EXPECT_FALSE(error.empty());

  renderer.OnDraw();
  ASSERT_TRUE(renderer.WriteScreenshot(path, error)) << error;
  int w = 0, h = 0, channels = 0;
  // The last argument asks for three channels whatever the file holds, so the offsets below can
  // count in steps of 3.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
  // The first row of the picture is the top of the window: sky there, grass or sea at the bottom.
  Rgb first{pixels[0], pixels[1], pixels[2]};
  size_t lastRow = size_t(h - 1) * w * 3;
  Rgb last{pixels[lastRow], pixels[lastRow + 1], pixels[lastRow + 2]};
  // GL counts rows from the bottom, so the file's first row is y = HEIGHT - 1. PNG loses nothing,
  // hence the tolerance of 0.
  EXPECT_TRUE(Near(first, PixelAt({0, HEIGHT - 1}), 0)) << first;
  EXPECT_TRUE(Near(last, PixelAt({0, 0}), 0)) << last;
  EXPECT_FALSE(Near(first, last)) << "top and bottom differ";
  stbi_image_free(pixels);

  EXPECT_FALSE(renderer.WriteScreenshot("/no/such/dir/shot.png", error));
  // The message must name the path so that the user can tell which file failed.
  EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace lumora
