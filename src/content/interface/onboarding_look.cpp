#include "content/interface/onboarding_look.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "content/interface/widgets.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_aiming_manager.h"
#include "travel/travel.h"
#include "tutorial/onboarding_manager.h"
#include "ui/follow_element.h"
#include "ui/position_on_screen.h"
#include "ui/ui_manager.h"
#include "visitors/ui_boat_manager.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {

namespace {

constexpr float TAU = 6.28318530717958647692f;

// The hands: the picture's size, and its fingertip as a fraction of it (the hint's pivot).
constexpr glm::vec2 HAND_SIZE{190, 190};
constexpr glm::vec2 FINGERTIP{0.461f, 0.961f};
constexpr float TAP_REACH = 34.0f;
constexpr float TAP_PERIOD = 1.1f;
// The hand over the elephant: its fingertip this far above the animal's feet on screen.
constexpr float ELEPHANT_HAND_LIFT = 210.0f;

// The speech bubble: its size, its resting bottom, and the parrot's badge at its left.
constexpr glm::vec2 BUBBLE_SIZE{1040, 300};
constexpr float BUBBLE_RESTING_Y = 96.0f;
constexpr float BADGE_SIZE = 190.0f;
constexpr float CARD_LEFT = 222.0f;  // where the card begins, right of the badge and the tail
constexpr float BORDER = 8.0f;

// The joystick hint's centre, over the bubble and under the keeper.
constexpr float JOYSTICK_Y = 640.0f;
constexpr float JOYSTICK_SIZE = 290.0f;

constexpr glm::vec4 Hex(uint32_t hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

constexpr glm::vec4 LINE = Hex(0x1B2A4A);  // the cartoon outline
constexpr glm::vec4 GLOVE = Hex(0xFFFFFF);
constexpr glm::vec4 GLOVE_SHADE = Hex(0xD9E6F7);
constexpr glm::vec4 CUFF = Hex(0xFF8A1F);

struct Round {
  glm::vec4 rect;  // x, y, w, h
  float radius;
};

glm::vec4 Grown(glm::vec4 r, float by) { return {r.x - by, r.y - by, r.z + 2 * by, r.w + 2 * by}; }

// A white cartoon glove, its index finger pointing straight up to (118, 246): a soft shadow, a
// dark outline, the glove, its shading and the orange cuff.
const PaintedOnce POINTING_HAND_PICTURE("Icons/onboarding_hand", [] {
  PicturePainter p(256, 256);
  const std::array<Round, 6> glove = {{
      {{96, 112, 44, 134}, 22},  // the index finger
      {{70, 36, 134, 112}, 46},  // the palm
      {{136, 100, 38, 58}, 19},  // the folded fingers
      {{166, 94, 34, 52}, 17},
      {{190, 86, 28, 46}, 14},
      {{44, 66, 42, 76}, 21},  // the thumb
  }};
  const Round cuff{{78, 6, 120, 42}, 16};
  for (const Round& r : glove)
    p.FillRoundedRect(Grown(r.rect, 8) + glm::vec4(6, -6, 0, 0), r.radius + 8, {0, 0, 0, 0.22f}, 4);
  p.FillRoundedRect(Grown(cuff.rect, 8) + glm::vec4(6, -6, 0, 0), cuff.radius + 8, {0, 0, 0, 0.22f}, 4);
  for (const Round& r : glove) p.FillRoundedRect(Grown(r.rect, 8), r.radius + 8, LINE);
  p.FillRoundedRect(Grown(cuff.rect, 8), cuff.radius + 8, LINE);
  for (const Round& r : glove) p.FillRoundedRect(r.rect, r.radius, GLOVE);
  // Shade on the far side of the palm and fingers, then the creases between the fingers.
  p.FillRoundedRect({150, 44, 48, 70}, 24, GLOVE_SHADE, 10);
  p.FillRoundedRect({124, 120, 12, 110}, 6, GLOVE_SHADE, 6);
  for (float x : {172.0f, 196.0f}) p.Line({x, 104}, {x, 136}, 4, GLOVE_SHADE);
  p.Line({92, 72}, {100, 104}, 4, GLOVE_SHADE);
  p.FillRoundedRect(cuff.rect, cuff.radius, CUFF);
  p.FillRoundedRect({cuff.rect.x + 10, cuff.rect.y + 24, cuff.rect.z - 20, 8}, 4, Hex(0xFFC27A));
  // A glint on the fingertip.
  p.FillCircle({108, 226}, 7, {1, 1, 1, 1}, 3);
  return p;
});

Picture PointingHand() { return POINTING_HAND_PICTURE.Get(); }

// The parrot who speaks the tutorial: a bright green head in a sky-blue badge.
const PaintedOnce PARROT_BADGE_PICTURE("Icons/onboarding_parrot", [] {
  PicturePainter p(256, 256);
  glm::vec2 c(128, 128);
  p.FillCircle(c + glm::vec2(4, -6), 122, {0, 0, 0, 0.2f}, 6);
  p.FillCircle(c, 124, LINE);
  p.FillCircle(c, 116, Hex(0xFFFFFF));
  p.FillCircle(c, 104, Hex(0x78CCF8));
  // The crest, then the head over its roots.
  for (int i = 0; i < 3; ++i) {
    float x = 86.0f + 22.0f * static_cast<float>(i);
    const std::array<glm::vec2, 3> feather = {
        glm::vec2{x - 16, 170}, glm::vec2{x + 16, 170},
        glm::vec2{x - 12 + 6.0f * static_cast<float>(i), 222 - 8.0f * static_cast<float>(i)}};
    p.FillPolygon(feather, Hex(0xEF4B3F));
  }
  p.FillCircle({116, 112}, 74, Hex(0x36B24A));
  p.FillCircle({122, 122}, 64, Hex(0x4CCB5C));
  // The hooked beak, its upper half over the lower.
  p.FillCircle({186, 86}, 18, Hex(0x3E4A52));
  const std::array<glm::vec2, 4> beak = {glm::vec2{160, 130}, glm::vec2{214, 118}, glm::vec2{212, 84},
                                         glm::vec2{168, 96}};
  p.FillPolygon(beak, Hex(0xFFB020));
  p.FillCircle({176, 114}, 20, Hex(0xFFC93C));
  // The white face patch, the eye and its glint, a rosy cheek.
  p.FillCircle({148, 140}, 30, Hex(0xFFFFFF));
  p.FillCircle({152, 142}, 14, LINE);
  p.FillCircle({157, 148}, 5, Hex(0xFFFFFF));
  p.FillCircle({118, 98}, 14, Hex(0xFF8FA0, 0.7f), 4);
  return p;
});

Picture ParrotBadge() { return PARROT_BADGE_PICTURE.Get(); }

// The bubble's tail, pointing left at the parrot: a border triangle and a card triangle in it.
const PaintedOnce BUBBLE_TAIL_PICTURE("Icons/onboarding_tail", [] {
  PicturePainter p(64, 64);
  const std::array<glm::vec2, 3> border = {glm::vec2{0, 30}, glm::vec2{64, 62}, glm::vec2{64, 2}};
  p.FillPolygon(border, palette::TEAL);
  const std::array<glm::vec2, 3> fill = {glm::vec2{16, 31}, glm::vec2{64, 52}, glm::vec2{64, 12}};
  p.FillPolygon(fill, palette::CARD);
  return p;
});

Picture BubbleTail() { return BUBBLE_TAIL_PICTURE.Get(); }

// The rub hint's streak: clear at its tail (left), brightest where the hand is (right).
const PaintedOnce SWIPE_TRAIL_PICTURE("Icons/onboarding_swipe_trail", [] {
  PicturePainter p(256, 64);
  for (int i = 0; i <= 60; ++i) {
    float t = static_cast<float>(i) / 60.0f;
    p.FillCircle({16.0f + 220.0f * t, 32}, 6.0f + 20.0f * t, {1, 1, 1, 0.03f + 0.09f * t * t}, 3);
  }
  return p;
});

Picture SwipeTrail() { return SWIPE_TRAIL_PICTURE.Get(); }

// The rub hint's track: a row of dots with a point at each end.
const PaintedOnce SWIPE_TRACK_PICTURE("Icons/onboarding_swipe_track", [] {
  PicturePainter p(512, 64);
  for (int i = 0; i < 13; ++i) p.FillCircle({64.0f + 32.0f * static_cast<float>(i), 32}, 6, {1, 1, 1, 0.75f});
  const std::array<glm::vec2, 3> left = {glm::vec2{8, 32}, glm::vec2{40, 52}, glm::vec2{40, 12}};
  const std::array<glm::vec2, 3> right = {glm::vec2{504, 32}, glm::vec2{472, 52}, glm::vec2{472, 12}};
  p.FillPolygon(left, {1, 1, 1, 0.9f});
  p.FillPolygon(right, {1, 1, 1, 0.9f});
  return p;
});

Picture SwipeTrack() { return SWIPE_TRACK_PICTURE.Get(); }

Image* Flat(GameObject* element, glm::vec4 color, float radius) {
  Image* image = AddRounded(element, color, radius);
  image->raycastTarget = false;
  return image;
}

// Never a target, never a claim: the whole subtree lets every touch through.
void LetTouchesThrough(GameObject* element) {
  auto* group = element->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
}

// The glove with its fingertip on the element's origin, turned by degrees (counter-clockwise
// from pointing up) and tapping along where it points. Returns the tapping part.
GameObject* TappingHand(Scene& scene, GameObject* hand, float degrees, glm::vec2 rest = glm::vec2(0.0f)) {
  GameObject* tap = UiElement(scene, "Tap", hand, {0.5f, 0.5f}, {0, 0}, rest);
  float a = glm::radians(degrees);
  tap->transform.localRotation = glm::angleAxis(a, glm::vec3(0, 0, 1));
  auto* motion = tap->AddComponent<HintMotion>();
  motion->kind = HintMotion::Kind::Tap;
  motion->rest = rest;
  motion->period = TAP_PERIOD;
  motion->reach = TAP_REACH;
  motion->direction = {-std::sin(a), std::cos(a)};
  GameObject* picture = UiElement(scene, "Picture", tap, {0.5f, 0.5f}, HAND_SIZE, {0, 0}, FINGERTIP);
  AddPicture(picture, PointingHand());
  return tap;
}

// A hand on a button of a panel: its fingertip at a point of the button's rectangle. Hands on
// buttons near the right edge come from the lower left, the others from the lower right.
GameObject* ButtonHand(Scene& scene, GameObject* panel, const char* name, GameObject* target, glm::vec2 anchor,
                       bool fromLeft) {
  GameObject* hand = UiElement(scene, name, panel, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* follow = hand->AddComponent<FollowElement>();
  follow->target = target ? target->GetComponent<RectTransform>() : nullptr;
  follow->anchor = anchor;
  TappingHand(scene, hand, fromLeft ? -24.0f : 22.0f);
  hand->SetActive(false);
  return hand;
}

GameObject* Of(const Ref<Button>& button) { return button ? button->gameObject() : nullptr; }

void BuildHands(Scene& scene, GameObject* panel, UIManager* ui, GameObject* canvas) {
  using M = OnboardingManager;
  TravelPanelContentManager* travel =
      ui->panelTravel ? ui->panelTravel->GetComponent<TravelPanelContentManager>() : nullptr;
  ButtonHand(scene, panel, M::HAND_TRAVEL_TO_SAVANE, travel ? travel->savanaButton.Get() : nullptr, {0.74f, 0.48f},
             false);
  ButtonHand(scene, panel, M::HAND_TRAVEL_TO_ZOO, travel ? travel->zooButton.Get() : nullptr, {0.74f, 0.48f}, false);

  // The zoo's panels; a biome has none, and its hands there follow nothing and stay unseen.
  UIEnclosManager* enclos = canvas->GetComponentInChildren<UIEnclosManager>(true);
  UIBoatManager* boat = canvas->GetComponentInChildren<UIBoatManager>(true);
  ButtonHand(scene, panel, M::HAND_ADD_ELEPHANT, enclos ? Of(enclos->addAnimalButton) : nullptr, {0.62f, 0.36f}, false);
  ButtonHand(scene, panel, M::HAND_FILL_FOOD, enclos ? Of(enclos->fillFoodButton) : nullptr, {0.62f, 0.36f}, false);
  ButtonHand(scene, panel, M::HAND_CLOSE_ENCLOSURE_PANEL, enclos ? Of(enclos->closeButton) : nullptr, {0.36f, 0.32f},
             true);
  ButtonHand(scene, panel, M::HAND_ADD_VISITOR, boat ? Of(boat->maxNumberOfVisitorButton) : nullptr, {0.58f, 0.36f},
             false);
  ButtonHand(scene, panel, M::HAND_CLOSE_BOAT_PANEL, boat ? Of(boat->closeButton) : nullptr, {0.36f, 0.32f}, true);
  ButtonHand(scene, panel, M::HAND_CLAIM_GOLD, enclos ? Of(enclos->claimGoldButton) : nullptr, {0.5f, 0.36f}, true);

  // Over a world object: the manager gives it the elephant; the hand points down from above.
  GameObject* elephant = UiElement(scene, M::HAND_ELEPHANT, panel, {0.5f, 0.5f}, {0, 0}, {0, 0});
  elephant->AddComponent<PositionOnScreen>();
  TappingHand(scene, elephant, 180.0f, {0, ELEPHANT_HAND_LIFT});
  elephant->SetActive(false);
}

// A hand rubbing left and right over the middle of the screen, its trail streaming behind.
void BuildSwipeHint(Scene& scene, GameObject* panel) {
  GameObject* swipe = UiElement(scene, OnboardingManager::SWIPE_ONBOARDING, panel, {0.5f, 0.5f}, {640, 320}, {0, -140});
  GameObject* track = UiElement(scene, "Track", swipe, {0.5f, 0.5f}, {560, 70}, {0, 0});
  AddPicture(track, SwipeTrack());
  GameObject* trail = UiElement(scene, "Trail", swipe, {0.5f, 0.5f}, {300, 76}, {0, 0});
  Image* trailImage = AddPicture(trail, SwipeTrail());
  GameObject* mover = UiElement(scene, "Hand", swipe, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* motion = mover->AddComponent<HintMotion>();
  motion->kind = HintMotion::Kind::Sweep;
  motion->period = 1.4f;
  motion->reach = 210.0f;
  motion->trail = trail;
  motion->trailImage = trailImage;
  GameObject* picture = UiElement(scene, "Picture", mover, {0.5f, 0.5f}, HAND_SIZE, {0, 0}, FINGERTIP);
  picture->transform.localRotation = glm::angleAxis(glm::radians(12.0f), glm::vec3(0, 0, 1));
  AddPicture(picture, PointingHand());
  swipe->SetActive(false);
}

// A finger on a thumbstick's knob, pushing it up and letting it back: drag to walk.
GameObject* BuildJoystickHint(Scene& scene, GameObject* panel) {
  GameObject* hint =
      UiElement(scene, JOYSTICK_ONBOARDING, panel, {0.5f, 0.0f}, {JOYSTICK_SIZE, JOYSTICK_SIZE}, {0, JOYSTICK_Y});
  AddPicture(UiStretched(scene, "Ring", hint), StickRing());
  GameObject* knob = UiElement(scene, "Knob", hint, {0.5f, 0.5f}, {128, 128}, {0, 0});
  AddPicture(knob, StickKnob());
  auto* motion = knob->AddComponent<HintMotion>();
  motion->kind = HintMotion::Kind::Drag;
  motion->period = 1.8f;
  motion->reach = 70.0f;
  GameObject* finger = UiElement(scene, "Picture", knob, {0.5f, 0.5f}, HAND_SIZE, {6, -4}, FINGERTIP);
  finger->transform.localRotation = glm::angleAxis(glm::radians(16.0f), glm::vec3(0, 0, 1));
  AddPicture(finger, PointingHand());
  hint->SetActive(false);
  return hint;
}

// The parrot, the tail and the card with the message, low on the screen; one text, wrapped and
// shrunk to fit its box.
void BuildMessageBubble(Scene& scene, GameObject* canvas, UIManager* ui) {
  GameObject* panel = UiStretched(scene, OnboardingManager::PANEL_MESSAGE_ONBOARDING, canvas);
  LetTouchesThrough(panel);
  GameObject* bubble =
      UiElement(scene, "Bubble", panel, {0.5f, 0.0f}, BUBBLE_SIZE, {0, BUBBLE_RESTING_Y}, {0.5f, 0.0f});
  LetTouchesThrough(bubble);  // and its group fades it while the scope is up
  GameObject* tail = UiElement(scene, "Tail", bubble, {0.0f, 0.5f}, {64, 64}, {CARD_LEFT - 26.0f, -40});
  AddPicture(tail, BubbleTail());
  GameObject* border = UiStretched(scene, "Border", bubble, {CARD_LEFT, 0, 0, 0});
  Flat(border, palette::TEAL, 56);
  GameObject* card = UiStretched(scene, "Card", border, glm::vec4(BORDER));
  Flat(card, palette::CARD, 56 - BORDER);
  GameObject* badge =
      UiElement(scene, "Parrot", bubble, {0.0f, 0.5f}, {BADGE_SIZE, BADGE_SIZE}, {BADGE_SIZE * 0.5f + 6.0f, -18});
  AddPicture(badge, ParrotBadge());
  GameObject* text = UiStretched(scene, ONBOARDING_MESSAGE_TEXT, card, {34, 22, 34, 22});
  AddText(text, "",
          {.size = 46, .color = palette::INK, .alignment = TextAlign::MiddleLeft, .outline = 0, .minSize = 30});

  auto* dock = panel->AddComponent<MessageBubbleDock>();
  dock->bubble = bubble->GetComponent<RectTransform>();
  dock->restingY = BUBBLE_RESTING_Y;
  auto cardOf = [](GameObject* owner, const char* name) -> Ref<RectTransform> {
    Transform* t = owner ? owner->transform.Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
  };
  dock->cards.push_back(cardOf(ui->panelTravel.Get(), "CardTravel"));
  if (auto* enclos = canvas->GetComponentInChildren<UIEnclosManager>(true))
    dock->cards.push_back(cardOf(enclos->panel.Get(), "CardEnclos"));
  if (auto* boat = canvas->GetComponentInChildren<UIBoatManager>(true))
    dock->cards.push_back(cardOf(boat->panel.Get(), "CardBoat"));
  panel->SetActive(false);
}

}  // namespace

// The thumbstick's ring, with a chevron on each side to say "any way".
const PaintedOnce STICK_RING_PICTURE("Icons/onboarding_stick_ring", [] {
  PicturePainter p(256, 256);
  glm::vec2 c(128, 128);
  p.FillCircle(c, 118, {1, 1, 1, 0.22f});
  p.Ring(c, 112, 20, LINE);
  p.Ring(c, 112, 12, {1, 1, 1, 0.95f});
  for (int i = 0; i < 4; ++i) {
    float a = static_cast<float>(i) * TAU / 4.0f;
    glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
    glm::vec2 tip = c + d * 90.0f, base = c + d * 70.0f;
    const std::array<glm::vec2, 3> chevron = {tip, base + n * 14.0f, base - n * 14.0f};
    p.FillPolygon(chevron, {1, 1, 1, 0.9f});
  }
  return p;
});

Picture StickRing() { return STICK_RING_PICTURE.Get(); }

const PaintedOnce STICK_KNOB_PICTURE("Icons/onboarding_stick_knob", [] {
  PicturePainter p(128, 128);
  glm::vec2 c(64, 64);
  p.FillCircle(c + glm::vec2(3, -5), 56, {0, 0, 0, 0.25f}, 4);
  p.FillCircle(c, 58, LINE);
  p.FillCircle(c, 51, Hex(0xFFFFFF));
  p.FillCircle(c + glm::vec2(0, -6), 42, Hex(0xE2ECF8), 6);
  p.FillCircle(c + glm::vec2(-16, 18), 12, {1, 1, 1, 0.9f}, 5);
  return p;
});

Picture StickKnob() { return STICK_KNOB_PICTURE.Get(); }

// ---- motions -------------------------------------------------------------------------------------

float HintMotion::Stroke(Kind kind, float f) {
  auto smooth = [](float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
  };
  switch (kind) {
    case Kind::Tap:  // quick press, a short hold, a slower lift, a pause
      if (f < 0.25f) return smooth(f / 0.25f);
      if (f < 0.4f) return 1.0f;
      if (f < 0.75f) return 1.0f - smooth((f - 0.4f) / 0.35f);
      return 0.0f;
    case Kind::Sweep: return std::sin(TAU * f);
    case Kind::Drag:  // push up, hold, let it spring back, rest
      if (f < 0.35f) return smooth(f / 0.35f);
      if (f < 0.6f) return 1.0f;
      if (f < 0.8f) return 1.0f - smooth((f - 0.6f) / 0.2f);
      return 0.0f;
  }
  return 0.0f;
}

void HintMotion::OnEnable() {
  phase_ = 0.0;
  Apply();
}

void HintMotion::Update() {
  phase_ = std::fmod(phase_ + Time::unscaledDeltaTime() / std::max(period, 0.05f), 1.0);
  Apply();
}

void HintMotion::Apply() {
  float f = static_cast<float>(phase_);
  float s = Stroke(kind, f);
  Transform& t = transform();
  const glm::vec3 at(rest, 0.0f);
  switch (kind) {
    case Kind::Tap: {
      // Resting back from the target by its reach; at the press the fingertip is on it.
      glm::vec2 d = direction * reach * (s - 1.0f);
      t.localPosition = at + glm::vec3(d, 0.0f);
      float scale = 1.0f - 0.1f * s;
      t.localScale = glm::vec3(scale, scale, 1.0f);
      break;
    }
    case Kind::Sweep: {
      t.localPosition = at + glm::vec3(reach * s, 0.0f, 0.0f);
      // The trail streams behind the way the hand goes, brightest at full speed.
      float velocity = std::cos(TAU * f);
      float heading = velocity >= 0.0f ? 1.0f : -1.0f;
      if (trail) {
        auto* rect = trail->GetComponent<RectTransform>();
        float half = rect ? rect->sizeDelta().x * 0.5f : 0.0f;
        trail->transform.localPosition = at + glm::vec3(reach * s - heading * half, 0.0f, 0.0f);
        trail->transform.localRotation =
            heading > 0.0f ? glm::quat(1, 0, 0, 0) : glm::angleAxis(TAU * 0.5f, glm::vec3(0, 0, 1));
      }
      if (trailImage) trailImage->color.a = std::abs(velocity);
      break;
    }
    case Kind::Drag: t.localPosition = at + glm::vec3(0.0f, reach * s, 0.0f); break;
  }
}

// ---- the bubble's place ----------------------------------------------------------------------------

float MessageBubbleDock::DockedY() const {
  float y = restingY;
  for (const Ref<RectTransform>& card : cards) {
    if (!card || !card->gameObject()->activeInHierarchy()) continue;
    glm::vec4 r = card->CanvasRect();
    y = std::max(y, r.y + r.w + gap);
  }
  return y;
}

void MessageBubbleDock::Start() {
  if (auto* aiming = FindObjectOfType<PlayerAimingManager>(true)) scope = aiming->sniperCanvas;
}

void MessageBubbleDock::LateUpdate() {
  if (!bubble) return;
  glm::vec2 at = bubble->anchoredPosition();
  float y = DockedY();
  if (at.y != y) bubble->SetAnchoredPosition({at.x, y});
  if (auto* group = bubble->GetComponent<CanvasGroup>())
    group->alpha = scope && scope->activeInHierarchy() ? 0.0f : 1.0f;
}

// ---- the whole look ---------------------------------------------------------------------------------

GameObject* BuildOnboardingLook(Scene& scene, GameObject* canvas, UIManager* ui) {
  GameObject* panel = UiStretched(scene, OnboardingManager::PANEL_ONBOARDING, canvas);
  LetTouchesThrough(panel);
  BuildHands(scene, panel, ui, canvas);
  BuildSwipeHint(scene, panel);
  GameObject* joystick = BuildJoystickHint(scene, panel);
  BuildMessageBubble(scene, canvas, ui);
  return joystick;
}

}  // namespace lumora
