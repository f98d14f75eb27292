// Text layout without GL: wrapping, line breaks, best fit, alignment, missing glyphs, and the
// stacked marks of Vietnamese.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/text.h"
#include "platform/ui/ui_scene.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

class TextLayoutTest : public HeadlessFixture {
 protected:
  test::ViewportGuard viewport;
  Canvas* canvas = test::MakeCanvas(scene());

  Text* MakeText(std::string s, glm::vec2 box, float size = 48, float minSize = 28) {
    RectTransform* rt = test::MakeElement(scene(), canvas->gameObject(), {0.5f, 0.5f}, box, {0, 0}, "Label");
    auto* text = rt->gameObject()->AddComponent<Text>(std::move(s));
    text->fontSize = size;
    text->minFontSize = minSize;
    return text;
  }

  // The ink box of the glyph drawn for the character at this byte offset.
  static glm::vec4 BoxAt(const Text::Layout& layout, uint32_t cluster) {
    for (const Text::GlyphBox& g : layout.glyphs)
      if (g.cluster == cluster) return g.box;
    ADD_FAILURE() << "no glyph for byte " << cluster;
    return glm::vec4(0.0f);
  }
};

TEST_F(TextLayoutTest, WrapsAtWordBoundariesBreaksLongWordsAndHonoursNewlines) {
  struct Case {
    const char* label;
    std::string text;
    float boxWidth;
    int lines;
  };
  const Case cases[] = {
      {"fits on one line", "Loading", 1000, 1},
      {"two words in a narrow box", "Savanna Forest", 260, 2},
      {"explicit line breaks", "one\ntwo\nthree", 1000, 3},
      {"an empty line counts", "one\n\nthree", 1000, 3},
      {"a word longer than the box is cut", "Supercalifragilistic", 200, 3},
  };
  for (const Case& c : cases) {
    Text* t = MakeText(c.text, {c.boxWidth, 1000});
    t->bestFit = false;
    Text::Layout layout = t->ComputeLayout();
    EXPECT_EQ(layout.lines, c.lines) << c.label;
    EXPECT_EQ(layout.missingGlyphs, 0) << c.label;
    EXPECT_FLOAT_EQ(layout.fontSize, 48) << c.label;
    EXPECT_LE(layout.size.x, c.boxWidth + 0.5f) << c.label;
    EXPECT_FALSE(layout.overflows) << c.label;
    for (const Text::GlyphBox& g : layout.glyphs) {
      EXPECT_GE(g.box.x, -2.0f) << c.label;
      EXPECT_LE(g.box.z, c.boxWidth + 2.0f) << c.label;
    }
  }
  // A wrap keeps words whole: "Savanna" ends the first line, "Forest" starts the second.
  Text* t = MakeText("Savanna Forest", {260, 1000});
  Text::Layout layout = t->ComputeLayout();
  glm::vec4 a = BoxAt(layout, 6), f = BoxAt(layout, 8);
  EXPECT_GT(a.y, f.w) << "the second word sits on the line below";
}

TEST_F(TextLayoutTest, BestFitShrinksUntilItFitsAndNeverBelowTheMinimum) {
  const std::string sentence = "Feed your animals and collect the gold of the visitors";
  Text* roomy = MakeText(sentence, {1000, 400});
  EXPECT_FLOAT_EQ(roomy->ComputeLayout().fontSize, 48);

  Text* tight = MakeText(sentence, {500, 140});
  Text::Layout fitted = tight->ComputeLayout();
  EXPECT_LT(fitted.fontSize, 48);
  EXPECT_GE(fitted.fontSize, 28);
  EXPECT_FALSE(fitted.overflows);
  EXPECT_LE(fitted.size.y, 140.5f);
  // One size up would not have fitted.
  Text* probe = MakeText(sentence, {500, 140}, fitted.fontSize + 1, fitted.fontSize + 1);
  EXPECT_TRUE(probe->ComputeLayout().overflows);

  Text* hopeless = MakeText(sentence, {200, 40});
  Text::Layout over = hopeless->ComputeLayout();
  EXPECT_FLOAT_EQ(over.fontSize, 28);
  EXPECT_TRUE(over.overflows);

  hopeless->bestFit = false;
  EXPECT_FLOAT_EQ(hopeless->ComputeLayout().fontSize, 48);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheBox) {
  struct Case {
    TextAlign align;
    int column, row;  // 0 left/upper, 1 centre, 2 right/lower
  };
  const Case cases[] = {{TextAlign::UpperLeft, 0, 0}, {TextAlign::MiddleCenter, 1, 1}, {TextAlign::LowerRight, 2, 2}};
  const glm::vec2 box{800, 400};
  for (const Case& c : cases) {
    Text* t = MakeText("Zoo", box);
    t->alignment = c.align;
    Text::Layout layout = t->ComputeLayout();
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
    for (const auto& g : layout.glyphs) {
      left = std::min(left, g.box.x);
      right = std::max(right, g.box.z);
      bottom = std::min(bottom, g.box.y);
      top = std::max(top, g.box.w);
    }
    float spareX = box.x - (right - left);
    const float expectedLeft[] = {0, spareX / 2, spareX};
    EXPECT_NEAR(left, expectedLeft[c.column], 8) << "column " << c.column;
    float centreY = (top + bottom) / 2;
    const float expectedCentre[] = {box.y - 30, box.y / 2, 30};
    EXPECT_NEAR(centreY, expectedCentre[c.row], 20) << "row " << c.row;
  }
}

TEST_F(TextLayoutTest, MissingGlyphsAreCountedAndBoldIsWider) {
  Text* cjk = MakeText("Zoo 動物園", {1000, 200});
  EXPECT_EQ(cjk->ComputeLayout().missingGlyphs, 3);

  Text* regular = MakeText("HABITAT", {1000, 200});
  Text* bold = MakeText("HABITAT", {1000, 200});
  bold->bold = true;
  EXPECT_GT(bold->ComputeLayout().size.x, regular->ComputeLayout().size.x);
}

TEST_F(TextLayoutTest, VietnameseMarksSitAboveTheirLetters) {
  // "ế" precomposed, and x with a circumflex and an acute that no font precomposes: HarfBuzz
  // must stack the marks over the letter.
  Text::SetLanguage("vi");
  Text* t = MakeText("e ế ặ x\xCC\x82\xCC\x81", {1000, 300});
  t->bestFit = false;
  Text::Layout layout = t->ComputeLayout();
  Text::SetLanguage("");
  ASSERT_EQ(layout.missingGlyphs, 0);
  glm::vec4 e = BoxAt(layout, 0), eHat = BoxAt(layout, 2), aDot = BoxAt(layout, 6);
  EXPECT_GT(eHat.w, e.w + 10) << "the marks of ế rise above the plain e";
  EXPECT_NEAR(eHat.y, e.y, 2) << "the letter itself stays on the baseline";
  EXPECT_GT(aDot.w, e.w + 5) << "the breve of ặ is above the letter";
  EXPECT_LT(aDot.y, e.y - 5) << "its dot is below the baseline";

  // x + U+0302 + U+0301: three glyphs of one cluster, the marks stacked over the x.
  std::vector<glm::vec4> parts;
  for (const auto& g : layout.glyphs)
    if (g.cluster == 10) parts.push_back(g.box);
  ASSERT_EQ(parts.size(), 3u);
  glm::vec4 x = parts[0], hat = parts[1], acute = parts[2];
  EXPECT_GE(hat.y, x.w - 2) << "the circumflex is above the x";
  EXPECT_GE(acute.y, hat.w - 6) << "the acute is stacked above the circumflex";
  for (glm::vec4 mark : {hat, acute}) {
    float centre = (mark.x + mark.z) / 2;
    EXPECT_GT(centre, x.x);
    EXPECT_LT(centre, x.z) << "a mark stays over its letter, not after it";
  }
}

}  // namespace
}  // namespace lumora
