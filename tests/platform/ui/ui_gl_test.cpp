// The interface drawing into a real GL context (SDL's offscreen driver, Mesa's llvmpipe): a
// canvas with pictures, flat colours, a rounded corner, a transparent group and a text.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/engine/resources.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_scene.h"
#include "platform/ui/ui_system.h"
#include "support/gl_context.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

using test::Rgb;
using test::ToRgb;

constexpr glm::vec4 CLEAR{0.1f, 0.2f, 0.3f, 1.0f};

bool Near(Rgb a, Rgb b) { return test::Near(a, b, 3); }

class UiGlTest : public test::GlFixture {
 protected:
  void Draw() {
    glViewport(0, 0, WIDTH, HEIGHT);
    glClearColor(CLEAR.r, CLEAR.g, CLEAR.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.OnDraw();
    glFinish();
  }
  static Rgb PixelAt(glm::vec2 screen) {
    unsigned char px[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(int(screen.x), int(screen.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
  }
  Image* AddImage(glm::vec2 size, glm::vec2 position, glm::vec4 color, const char* name) {
    RectTransform* rt = test::MakeElement(scene(), canvas->gameObject(), {0.5f, 0.5f}, size, position, name);
    return rt->gameObject()->AddComponent<Image>(color);
  }

  test::ViewportGuard viewport{{WIDTH, HEIGHT}};
  UiSystem ui{false};
  Canvas* canvas = test::MakeCanvas(scene());
};

TEST_F(UiGlTest, ACanvasDrawsItsImagesAndTextsOverTheWorld) {
  // Screen pixels are half the reference pixels; the canvas centre is (270, 480).
  Image* red = AddImage({300, 200}, {-200, 400}, {1, 0, 0, 1}, "Red");
  red->cornerRadius = 60;
  Image* faded = AddImage({200, 200}, {200, 400}, {1, 1, 1, 1}, "Faded");
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // A group inside a group: the alphas multiply.
  RectTransform* inner = test::MakeElement(scene(), faded->gameObject(), {0.5f, 0.5f}, {100, 100}, {0, -250}, "Inner");
  inner->gameObject()->AddComponent<Image>(glm::vec4(1.0f));
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* coin = AddImage({200, 200}, {0, 0}, {1, 1, 1, 1}, "Coin");
  coin->picture = PicturePainter::IconPicture(PicturePainter::Icon::Coin);
  Image* bar = AddImage({400, 60}, {0, -300}, {0, 1, 0, 1}, "Bar");
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  RectTransform* label = test::MakeElement(scene(), canvas->gameObject(), {0.5f, 0.5f}, {800, 160}, {0, -600}, "Label");
  Text* text = label->gameObject()->AddComponent<Text>("HELLO");
  text->fontSize = 120;
  text->bold = true;
  text->color = {1, 1, 1, 1};

  Draw();
  EXPECT_GE(ui.lastFrameDrawCalls(), 3);

  EXPECT_TRUE(Near(PixelAt({170, 680}), Rgb{255, 0, 0})) << PixelAt({170, 680});
  // The red rectangle spans x 95..245, y 630..730; its rounded corner leaves the very corner clear.
  EXPECT_TRUE(Near(PixelAt({96, 729}), ToRgb(CLEAR))) << PixelAt({96, 729});
  EXPECT_TRUE(Near(PixelAt({96, 680}), Rgb{255, 0, 0})) << "the straight edge is filled";

  Rgb half = ToRgb(glm::mix(CLEAR, glm::vec4(1.0f), 0.5f));
  EXPECT_TRUE(Near(PixelAt({370, 680}), half)) << PixelAt({370, 680});
  Rgb quarter = ToRgb(glm::mix(CLEAR, glm::vec4(1.0f), 0.25f));
  EXPECT_TRUE(Near(PixelAt({370, 555}), quarter)) << PixelAt({370, 555});

  Rgb gold = PixelAt({262, 470});
  EXPECT_GT(gold.r, 200) << gold;
  EXPECT_GT(gold.g, 100) << gold;
  EXPECT_LT(gold.b, 90) << gold;

  // A quarter of the bar: x 170..220 green, beyond it clear.
  EXPECT_TRUE(Near(PixelAt({180, 330}), Rgb{0, 255, 0})) << PixelAt({180, 330});
  EXPECT_TRUE(Near(PixelAt({250, 330}), ToRgb(CLEAR))) << PixelAt({250, 330});

  // The text: white ink inside its box, inside the glyphs' boxes, and nothing around it.
  Text::Layout layout = text->ComputeLayout();
  ASSERT_EQ(layout.glyphs.size(), 5u);
  glm::vec4 box = label->ScreenRect();
  int white = 0, stray = 0;
  for (int y = int(box.y) - 20; y < int(box.y + box.w) + 20; ++y)
    for (int x = int(box.x) - 20; x < int(box.x + box.z) + 20; ++x) {
      Rgb p = PixelAt({float(x), float(y)});
      bool ink = p.r > 200 && p.g > 200 && p.b > 200;
      if (!ink) continue;
      glm::vec2 ref = (glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(box.x, box.y)) * 2.0f;  // text-box reference pixels
      bool inGlyph = false;
      for (const auto& g : layout.glyphs)
        inGlyph |= ref.x >= g.box.x - 3 && ref.x <= g.box.z + 3 && ref.y >= g.box.y - 3 && ref.y <= g.box.w + 3;
      (inGlyph ? white : stray)++;
    }
  EXPECT_GT(white, 500);
  EXPECT_EQ(stray, 0);
}

// A picture drawn far smaller than it is shows the mean of its pixels, weighed by their
// opacity, at every odd size on the way down: pixel-fine red and blue stripes turn purple, and
// stripes of white and of see-through green turn half white with no green in it.
TEST_F(UiGlTest, APictureDrawnSmallShowsTheMeanOfItsPixels) {
  constexpr int W = 255, H = 129;
  auto striped = [&](const char* name, std::array<uint8_t, 4> even, std::array<uint8_t, 4> odd) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const auto& c = (x + y) % 2 == 0 ? even : odd;
        rgba.insert(rgba.end(), c.begin(), c.end());
      }
    Picture picture = Resources::Register(name);
    Resources::SetPixels(picture, W, H, std::move(rgba));
    return picture;
  };
  AddImage({64, 32}, {-200, 0}, {1, 1, 1, 1}, "Purple")->picture =
      striped("test/red-blue", {255, 0, 0, 255}, {0, 0, 255, 255});
  AddImage({64, 32}, {200, 0}, {1, 1, 1, 1}, "Half white")->picture =
      striped("test/white-clear", {255, 255, 255, 255}, {0, 255, 0, 0});
  Draw();
  EXPECT_TRUE(test::Near(PixelAt({170, 480}), Rgb{128, 0, 128}, 8)) << PixelAt({170, 480});
  Rgb half = ToRgb(glm::mix(CLEAR, glm::vec4(1.0f), 0.5f));
  EXPECT_TRUE(test::Near(PixelAt({370, 480}), half, 8)) << PixelAt({370, 480});
}

TEST_F(UiGlTest, HiddenAndTransparentElementsDrawNothing) {
  Image* hidden = AddImage({300, 300}, {0, 0}, {1, 0, 0, 1}, "Hidden");
  hidden->gameObject()->SetActive(false);
  Image* clear = AddImage({300, 300}, {0, 400}, {1, 0, 0, 1}, "Clear");
  clear->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
  Draw();
  EXPECT_EQ(ui.lastFrameDrawCalls(), 0);
  EXPECT_TRUE(Near(PixelAt({270, 480}), ToRgb(CLEAR)));
  EXPECT_TRUE(Near(PixelAt({270, 680}), ToRgb(CLEAR)));
}

}  // namespace
}  // namespace lumora
