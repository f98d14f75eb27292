// A hand that follows a button: it stays on the chosen point of the button's rectangle as the
// button moves or its panel lays it out anew, and fades out while the button is not shown.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scene.h"
#include "support/headless_fixture.h"
#include "ui/follow_element.h"

namespace lumora {
namespace {

class FollowElementTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    Scene& s = scene();
    canvas = test::MakeCanvas(s);
    card = test::MakeElement(s, canvas->gameObject(), {0.5f, 0.0f}, {900, 600}, {0, 400}, "Card");
    button = test::MakeElement(s, card->gameObject(), {0.5f, 0.5f}, {200, 100}, {-200, -100}, "Button");
    RectTransform* hand = test::MakeElement(s, canvas->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0}, "Hand");
    follow = hand->gameObject()->AddComponent<FollowElement>();
    follow->target = button;
    follow->anchor = {0.75f, 0.25f};
    Step();
  }
  // Where the hand should be: the anchor's point of the button on screen.
  glm::vec2 Expected() const {
    glm::vec4 r = button->ScreenRect();
    return glm::vec2(r.x + 0.75f * r.z, r.y + 0.25f * r.w);
  }
  glm::vec2 HandAt() const { return glm::vec2(follow->transform().position()); }
  float HandAlpha() const { return follow->GetComponent<CanvasGroup>()->alpha; }

  test::ViewportGuard viewport;
  Canvas* canvas = nullptr;
  RectTransform* card = nullptr;
  RectTransform* button = nullptr;
  FollowElement* follow = nullptr;
};

TEST_F(FollowElementTest, StaysOnItsPointOfTheButtonWhereverTheButtonGoes) {
  struct Case {
    const char* what;
    void (*change)(RectTransform& card, RectTransform& button);
  };
  const Case cases[] = {
      {"as built", [](RectTransform&, RectTransform&) {}},
      {"the button moved",
       [](RectTransform&, RectTransform& b) {
         b.SetAnchoredPosition({150, 80});
       }},
      {"the button resized",
       [](RectTransform&, RectTransform& b) {
         b.SetSizeDelta({320, 180});
       }},
      {"its card moved",
       [](RectTransform& c, RectTransform&) {
         c.SetAnchoredPosition({0, 900});
       }},
      {"its card moved by its transform",
       [](RectTransform& c, RectTransform&) { c.transform().localPosition += glm::vec3(-60, -120, 0); }},
  };
  for (const Case& c : cases) {
    c.change(*card, *button);
    Step();
    glm::vec2 expected = Expected();
    EXPECT_NEAR(HandAt().x, expected.x, 0.5f) << c.what;
    EXPECT_NEAR(HandAt().y, expected.y, 0.5f) << c.what;
    EXPECT_FLOAT_EQ(HandAlpha(), 1.0f) << c.what;
  }
  EXPECT_GT(HandAt().y, 300.0f) << "the last case moved it up the screen";
}

TEST_F(FollowElementTest, FadesOutWhileItsButtonIsNotShownAndComesBackOnIt) {
  card->gameObject()->SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(HandAlpha(), 0.0f) << "a hidden panel's button";
  button->SetAnchoredPosition({100, 150});
  card->gameObject()->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);
  EXPECT_NEAR(HandAt().x, Expected().x, 0.5f) << "back on the button where it is now";
  EXPECT_NEAR(HandAt().y, Expected().y, 0.5f);

  Destroy(button->gameObject());
  Step(2);
  EXPECT_FLOAT_EQ(HandAlpha(), 0.0f) << "a button that is gone";

  // Shown again in the middle of a frame, it is on its target before it is drawn.
  follow->target = card;
  follow->gameObject()->SetActive(false);
  Step();
  follow->gameObject()->SetActive(true);
  glm::vec4 r = card->ScreenRect();
  EXPECT_NEAR(HandAt().x, r.x + 0.75f * r.z, 0.5f);
  EXPECT_NEAR(HandAt().y, r.y + 0.25f * r.w, 0.5f);
}

}  // namespace
}  // namespace lumora
