// Text layout without GL: wrapping at the Unicode break opportunities, line breaks, the last
// line's lone short word, best fit, alignment, missing glyphs, and the stacked marks of
// Vietnamese.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

  // The lines as the layout cut them, without their trailing spaces.
  static std::vector<std::string> LinesOf(const std::string& text, const Text::Layout& layout) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (uint32_t end : layout.lineEnds) {
      std::string line = text.substr(begin, end - begin);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
      lines.push_back(line);
      begin = end < text.size() && text[end] == '\n' ? end + 1 : end;
    }
    return lines;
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
      {"a word longer than the box is cut when best fit is off", "Supercalifragilistic", 200, 3},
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

// Each case is laid out without best fit, at 48 in a box of its width: the lines must be
// exactly these.
TEST_F(TextLayoutTest, LinesEndOnlyWhereTheUnicodeRulesAllowABreak) {
  struct Case {
    const char* label;
    const char* language;
    std::string text;
    float boxWidth;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Russian words stay whole", "ru", "Наполните кормушку", 300, {"Наполните", "кормушку"}},
      {"a German compound moves down whole", "de", "Besucher Futterautomat", 520, {"Besucher", "Futterautomat"}},
      {"Vietnamese breaks between its syllables", "vi", "Cho động vật ăn", 260, {"Cho động", "vật ăn"}},
      {"ideographs break between any two", "", "動物園動物園", 80, {"動物", "園動", "物園"}},
      {"French keeps the space before '!' and the word with it", "fr", "Un texte !", 200, {"Un", "texte !"}},
      {"no line begins with a comma", "en", "Feed them all, then collect", 340, {"Feed them all,", "then collect"}},
      {"a newline is a mandatory break", "en", "Zoo\nOpen", 1000, {"Zoo", "Open"}},
      {"a word wider than the box is cut between letters",
       "en",
       "Supercalifragilistic",
       200,
       {"Supercal", "ifragilisti", "c"}},
  };
  for (const Case& c : cases) {
    Text::SetLanguage(c.language);
    Text* t = MakeText(c.text, {c.boxWidth, 1000});
    t->bestFit = false;
    std::vector<std::string> lines = LinesOf(c.text, t->ComputeLayout());
    EXPECT_EQ(lines, c.lines) << c.label;
  }
  Text::SetLanguage("");
}

TEST_F(TextLayoutTest, AShortLastWordTakesThePreviousWordDownWithIt) {
  struct Case {
    const char* label;
    std::string text;
    float boxWidth;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a three-letter word is not left alone",
       "Walk onto the pad to buy the zoo",
       700,
       {"Walk onto the pad to buy", "the zoo"}},
      {"a long last word stays as it is",
       "Walk onto the pad to buy the elephants",
       700,
       {"Walk onto the pad to buy the", "elephants"}},
      {"the pair must fit the line, or the word stays alone", "Elephantine zoo", 300, {"Elephantine", "zoo"}},
      {"one line is left alone", "the zoo", 700, {"the zoo"}},
  };
  for (const Case& c : cases) {
    Text* t = MakeText(c.text, {c.boxWidth, 1000});
    t->bestFit = false;
    EXPECT_EQ(LinesOf(c.text, t->ComputeLayout()), c.lines) << c.label;
  }
}

TEST_F(TextLayoutTest, BestFitShrinksALongWordRatherThanCutIt) {
  // "Fütterungsautomat" is wider than 400 at 48 but not at 40: best fit shrinks it whole.
  const std::string word = "Fütterungsautomat";
  Text* shrunk = MakeText(word, {400, 200});
  Text::Layout layout = shrunk->ComputeLayout();
  EXPECT_LT(layout.fontSize, 48);
  EXPECT_EQ(layout.lines, 1);
  EXPECT_FALSE(layout.overflows);
  // Where even the smallest size is too wide, the word is cut at that size, and still fits.
  Text* cut = MakeText(word, {200, 400});
  Text::Layout cutLayout = cut->ComputeLayout();
  EXPECT_FLOAT_EQ(cutLayout.fontSize, 28);
  EXPECT_GT(cutLayout.lines, 1);
  EXPECT_LE(cutLayout.size.x, 200.5f);
  // A phrase whose words all fit at the size shrinks only for its height, judged on the lines
  // it is drawn with: one size up, those lines no longer fit.
  const std::string phrase = "Наполните кормушку слона до краёв";
  Text* fitted = MakeText(phrase, {420, 150});
  Text::Layout f = fitted->ComputeLayout();
  ASSERT_FALSE(f.overflows);
  Text* probe = MakeText(phrase, {420, 150}, f.fontSize + 1, f.fontSize + 1);
  EXPECT_TRUE(probe->ComputeLayout().overflows);
  EXPECT_EQ(static_cast<int>(f.lineEnds.size()), f.lines);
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
