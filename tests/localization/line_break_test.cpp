// Every text of every language, in every box of every scene that shows one (and the tutorial's
// messages in the parrot's bubble): each line the layout makes ends where the Unicode rules
// allow a break, at a "\n" or at the text's end; no word is cut, no line starts with "!".
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

#include "localization/i18n.h"
#include "localization/key_shown.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/line_breaks.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_scene.h"
#include "support/headless_fixture.h"
#include "tutorial/onboarding_manager.h"
#include "ui/ui_manager.h"

namespace lumora {
namespace {

constexpr int SCENES = 6;

class LineBreakTest : public HeadlessFixture {
 protected:
  LineBreakTest() { I18N::SetLanguageOverride("en"); }
  ~LineBreakTest() override { Text::SetLanguage(""); }

  const ui::LineBreaker& BreakerFor(const std::string& code) {
    auto& breaker = breakers[code];
    if (!breaker) breaker = std::make_unique<ui::LineBreaker>(code);
    return *breaker;
  }

  // The text of key in every language, laid out in the text's box; the text is left as it was.
  void CheckEveryLanguage(Text& text, const std::string& key, const std::string& place) {
    std::string shown = text.text;
    auto* rect = text.gameObject()->GetComponent<RectTransform>();
    glm::vec4 box = rect ? rect->CanvasRect() : glm::vec4(0, 0, 1080, 1920);
    for (const auto& [code, table] : I18N::langs()) {
      auto it = table->texts().find(key);
      if (it == table->texts().end()) continue;
      const std::string& value = it->second;
      Text::SetLanguage(code);
      text.text = value;
      Text::Layout layout = text.ComputeLayoutIn({box.z, box.w});
      std::vector<ui::LineBreak> breaks = BreakerFor(code).Opportunities(value);
      ++checkedTexts;
      for (uint32_t end : layout.lineEnds) {
        if (end >= value.size() || value[end] == '\n' || value[end] == '\r') continue;
        bool allowed =
            std::any_of(breaks.begin(), breaks.end(), [&](const ui::LineBreak& b) { return b.offset == end; });
        if (!allowed && failures.size() < 60)
          failures.push_back(fmt::format("{} '{}' key {} [{}] in {:.0f}x{:.0f} at {:.0f}: a line ends at \"{}|{}\"",
                                         place, text.gameObject()->name, key, code, box.z, box.w, layout.fontSize,
                                         value.substr(0, end), value.substr(end)));
      }
    }
    text.text = shown;
  }

  std::map<std::string, std::unique_ptr<ui::LineBreaker>> breakers;
  std::vector<std::string> failures;
  int checkedTexts = 0;
};

TEST_F(LineBreakTest, EveryLineOfEveryLanguageEndsAtABreakOpportunity) {
  test::ViewportGuard viewport;
  const Lang* english = I18N::Table("en");
  ASSERT_NE(english, nullptr);
  for (int index = 0; index < SCENES; ++index) {
    LoadGameScene(index);
    Step(3);  // start hooks fill the texts
    std::vector<Text*> texts = ActiveScene().FindObjectsOfType<Text>(true);
    for (Text* t : engine().scenes().persistentScene().FindObjectsOfType<Text>(true)) texts.push_back(t);
    for (Text* text : texts) {
      std::string key = test::KeyShownBy(*text, *english);
      if (!key.empty()) CheckEveryLanguage(*text, key, fmt::format("scene {}", index));
    }
  }

  // The parrot's bubble shows the tutorial's messages one at a time, set by code.
  LoadGameScene(0);
  Step(3);
  Text* bubble = test::ShownBubbleText();
  ASSERT_NE(bubble, nullptr);
  for (int index = 0; index <= 16; ++index)
    CheckEveryLanguage(*bubble, fmt::format("{}{}", OnboardingManager::MESSAGE_KEY_PREFIX, index), "speech bubble");

  Text::SetLanguage("");
  EXPECT_GT(checkedTexts, 23 * 17) << "the scenes and the bubble show the tables' texts";
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace lumora
