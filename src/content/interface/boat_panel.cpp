/*
 * Builds the boat's upgrade panel in code and returns its manager with the panel, texts and
 * buttons already wired in. BuildBoatPanel lays out the card and its header, then calls Row once
 * per upgrade; Row hands back pointers to the parts that change, and these are copied into the
 * manager's fields. Values and prices start empty and no click handler is attached here, so both
 * are left to the holder of those pointers. UpgradeButtonLook follows its button's interactable
 * flag and recolours it. The icons are drawn from shapes with PicturePainter, in pixels on a 128
 * by 128 canvas with y pointing up.
 */
#include "content/interface/boat_panel.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "content/interface/widgets.h"
#include "content/zoo/boat_dock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/text.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"

namespace lumora {

namespace {

// The heights add up: the header takes 0 to 170 from the top, the rows 200 to 430 and 460 to 690,
// leaving gaps of 30 and a foot of 40. A taller row or a third one needs a taller card and new row
// offsets.
constexpr glm::vec2 CARD_SIZE{980, 730};
constexpr glm::vec2 ROW_SIZE{900, 230};
constexpr glm::vec4 ROW{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 VALUE{0.10f, 0.45f, 0.50f, 1.0f};
// Opacity of an upgrade button that cannot be pressed, applied on top of its change of colour.
constexpr float DEAD_ALPHA = 0.8f;

// For backgrounds that are only decoration: with raycastTarget off they do not take a touch meant
// for something else.
Image* Flat(GameObject* element, glm::vec4 color, float radius) {
  Image* image = AddRounded(element, color, radius);
  image->raycastTarget = false;
  return image;
}

Image* Pictured(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 at,
                Picture picture) {
  return AddPicture(UiElement(scene, name, parent, anchor, size, at), picture);
}

// The insets run left, bottom, right, top, measured from the parent's edges.
Text* Label(Scene& scene, const char* name, GameObject* parent, glm::vec4 insets, const TextStyle& style) {
  return AddText(UiStretched(scene, name, parent, insets), "", style);
}

// The parts of a row that change after it is built; the pointers refer to components living on the
// scene's elements, so the struct itself can be thrown away.
struct UpgradeRow {
  Text* value = nullptr;
  Button* button = nullptr;
  Text* price = nullptr;
};

// One figure of the boat: its picture, its name in the player's language (the label's object
// name is the text key), its value, and the button that raises it with its price.
UpgradeRow Row(Scene& scene, const char* name, GameObject* card, float y, Picture icon, const char* key,
               const std::string& gain, glm::vec4 buttonColor, const char* unit) {
  UpgradeRow row;
  GameObject* element = UiElement(scene, name, card, {0.5f, 1.0f}, ROW_SIZE, {0, y});
  Flat(element, ROW, 36);
  // Spans 24 to 148 from the row's left edge; the name and the value both start at 160, just clear
  // of it.
  Pictured(scene, "Icon", element, {0.0f, 0.5f}, {124, 124}, {86, 0}, icon);

  // Ends at 350 + 190 = 540, while the upgrade button begins at 900 - 180 - 165 = 555; a wider
  // label would run under the button.
  GameObject* label = UiElement(scene, key, element, {0.0f, 1.0f}, {380, 84}, {350, -56});
  AddText(label, "", {.size = 40, .color = palette::INK, .alignment = TextAlign::MiddleLeft, .outline = 0});
  const TextStyle big{.size = 84, .color = VALUE, .outline = 0, .minSize = 40};
  // A null unit gives one left-aligned box from 160 to 440; with a unit the same span is split at
  // 350 between figure and suffix.
  if (unit) {
    // The figure ends where its unit begins: "150" then "%".
    GameObject* value = UiElement(scene, "Value", element, {0.0f, 0.0f}, {190, 112}, {255, 66});
    row.value = AddText(value, "",
                        {.size = big.size,
                         .color = big.color,
                         .alignment = TextAlign::MiddleRight,
                         .outline = 0,
                         .minSize = big.minSize});
    GameObject* suffix = UiElement(scene, "Unit", element, {0.0f, 0.0f}, {90, 112}, {395, 66});
    AddText(suffix, unit, {.size = 60, .color = big.color, .alignment = TextAlign::MiddleLeft, .outline = 0});
  } else {
    GameObject* value = UiElement(scene, "Value", element, {0.0f, 0.0f}, {280, 112}, {300, 66});
    row.value = AddText(value, "",
                        {.size = big.size,
                         .color = big.color,
                         .alignment = TextAlign::MiddleLeft,
                         .outline = 0,
                         .minSize = big.minSize});
  }

  GameObject* button = UiElement(scene, "ButtonUpgrade", element, {1.0f, 0.5f}, {330, 190}, {-180, 0});
  Image* background = AddRounded(button, buttonColor, 44);
  row.button = button->AddComponent<Button>();
  row.button->disabledTint = palette::WHITE;  // the look below greys it instead
  // The look needs the button, the background and the group from this same element; it skips
  // whichever of them is null.
  auto* look = button->AddComponent<UpgradeButtonLook>();
  look->button = row.button;
  look->background = background;
  // Placed on the button's own element so that the fade also covers its caption, coin and price.
  look->group = button->AddComponent<CanvasGroup>();
  // Must equal the colour the background was made with, because the look writes it back whenever
  // the button is usable.
  look->liveColor = buttonColor;

  GameObject* caption = UiElement(scene, "Gain", button, {0.5f, 1.0f}, {300, 80}, {0, -50});
  AddText(caption, gain, {.size = 54, .alignment = TextAlign::MiddleCenter, .outline = 4});
  GameObject* coin = UiElement(scene, "ImageCoin", button, {0.0f, 0.0f}, {62, 62}, {58, 52});
  AddPicture(coin, Icon(PicturePainter::Icon::Coin));
  // Leaves a box of 218 by 80 in the 330 by 190 button: 96 on the left clears the coin, which ends
  // at 89, and 100 at the top clears the caption, which ends at 90.
  row.price = Label(scene, "Price", button, {96, 10, 16, 100},
                    {.size = 56, .alignment = TextAlign::MiddleCenter, .outline = 4, .minSize = 32});
  return row;
}

}  // namespace

// Polls the flag instead of being told of changes, so code that sets interactable need not know
// about the look. Colour and opacity are rewritten on every call, so a value set elsewhere does
// not last.
void UpgradeButtonLook::LateUpdate() {
  if (!button) return;
  bool live = button->interactable;
  if (background) background->color = live ? liveColor : deadColor;
  if (group) group->alpha = live ? 1.0f : DEAD_ALPHA;
}

// Shapes painted later cover earlier ones, so the order matters: the cabin starts at y 54 and the
// hull, whose deck is at 56, is painted afterwards and hides its foot.
const PaintedOnce BOAT_ICON_PICTURE("Icons/boat", [] {
  PicturePainter p(128, 128);
  const std::array<glm::vec2, 4> hull = {glm::vec2{10, 56}, glm::vec2{118, 56}, glm::vec2{100, 26}, glm::vec2{26, 26}};
  p.FillRoundedRect({40, 54, 44, 34}, 6, {1.0f, 0.95f, 0.85f, 1.0f});
  p.FillRoundedRect({46, 68, 12, 12}, 3, {0.23f, 0.44f, 0.72f, 1.0f});
  p.FillRoundedRect({66, 68, 12, 12}, 3, {0.23f, 0.44f, 0.72f, 1.0f});
  p.FillRoundedRect({36, 86, 52, 8}, 4, {0.91f, 0.29f, 0.24f, 1.0f});
  p.FillRoundedRect({46, 92, 14, 20}, 3, {1.0f, 0.78f, 0.24f, 1.0f});
  p.Line({98, 56}, {98, 112}, 4, {1.0f, 1.0f, 1.0f, 1.0f});
  const std::array<glm::vec2, 3> flag = {glm::vec2{98, 112}, glm::vec2{98, 94}, glm::vec2{76, 103}};
  p.FillPolygon(flag, {0.91f, 0.29f, 0.24f, 1.0f});
  p.FillPolygon(hull, {1.0f, 1.0f, 1.0f, 1.0f});
  // The stripe follows the hull and stays inside it: at y 40 the sloping sides stand at about 18.5
  // and 108.4, and the stripe runs from 20 to 108.
  p.FillRoundedRect({20, 40, 88, 7}, 3, {0.18f, 0.50f, 0.85f, 1.0f});
  // Three waves, each a rise and a fall of 14 pixels: 18 to 46, 50 to 78 and 82 to 110.
  for (float x : {18.0f, 50.0f, 82.0f}) {
    p.Line({x, 16}, {x + 14, 22}, 6, {0.16f, 0.70f, 0.72f, 1.0f});
    p.Line({x + 14, 22}, {x + 28, 16}, 6, {0.16f, 0.70f, 0.72f, 1.0f});
  }
  return p;
});

Picture BoatIcon() { return BOAT_ICON_PICTURE.Get(); }

const PaintedOnce VISITOR_ICON_PICTURE("Icons/visitor", [] {
  PicturePainter p(128, 128);
  p.FillRoundedRect({30, 8, 68, 62}, 28, {0.18f, 0.71f, 0.66f, 1.0f});
  p.FillCircle({64, 88}, 27, {0.97f, 0.80f, 0.64f, 1.0f});
  // The hair is a full circle up to y 124; the smaller face circle painted over it reaches 108, so
  // only a cap of hair remains. The eyes must come after that second face circle or they would be
  // covered.
  p.FillCircle({64, 100}, 24, {0.45f, 0.28f, 0.16f, 1.0f});
  p.FillCircle({64, 85}, 23, {0.97f, 0.80f, 0.64f, 1.0f});
  p.FillCircle({55, 87}, 3.5f, {0.15f, 0.15f, 0.2f, 1.0f});
  p.FillCircle({73, 87}, 3.5f, {0.15f, 0.15f, 0.2f, 1.0f});
  return p;
});

Picture VisitorIcon() { return VISITOR_ICON_PICTURE.Get(); }

const PaintedOnce SPEED_ICON_PICTURE("Icons/speed", [] {
  PicturePainter p(128, 128);
  const std::array<glm::vec2, 7> bolt = {glm::vec2{74, 122}, glm::vec2{28, 62}, glm::vec2{58, 62}, glm::vec2{44, 6},
                                         glm::vec2{100, 74}, glm::vec2{70, 74}, glm::vec2{88, 122}};
  std::array<glm::vec2, 7> shadow = bolt;
  // Moves the copy 3 right and 4 down; painted before the bolt, it shows only along the right and
  // lower edges.
  for (glm::vec2& v : shadow) v += glm::vec2(3, -4);
  p.FillPolygon(shadow, {0.88f, 0.50f, 0.08f, 1.0f});
  p.FillPolygon(bolt, {1.0f, 0.84f, 0.22f, 1.0f});
  return p;
});

Picture SpeedIcon() { return SPEED_ICON_PICTURE.Get(); }

UIBoatManager* BuildBoatPanel(Scene& scene, GameObject* canvas) {
  // The manager's object stays active so the boat finds it; only the card is shown and hidden.
  GameObject* root = UiStretched(scene, "UIBoatManager", canvas);
  auto* ui = root->AddComponent<UIBoatManager>();
  GameObject* panel = UiStretched(scene, "PanelBoat", root);
  ui->panel = panel;

  // The pivot at the bottom centre makes the 60 the gap between the canvas's lower edge and the
  // card, whatever the card's height.
  GameObject* card = UiElement(scene, "CardBoat", panel, {0.5f, 0.0f}, CARD_SIZE, {0, 60}, {0.5f, 0.0f});
  // Unlike the Flat pieces laid on it, this background keeps its raycastTarget as created, and it
  // is marked to block gestures.
  AddRounded(card, palette::CARD, 48)->blocksGestures = true;

  // Header: the boat, the panel's title, the close button.
  GameObject* header = UiElement(scene, "Header", card, {0.5f, 1.0f}, {CARD_SIZE.x, 170}, {0, -85});
  Flat(header, palette::TEAL, 48);
  GameObject* portrait = UiElement(scene, "ImageBoat", header, {0.0f, 0.5f}, {140, 140}, {100, 0});
  // A radius of half the side turns the square into a disc, as with the close button's 55 for 110.
  Flat(portrait, palette::WHITE, 70);
  AddPicture(UiStretched(scene, "Picture", portrait, glm::vec4(14.0f)), BoatIcon());
  // The left inset of 190 clears the portrait, which ends at 170; the right one of 150 clears the
  // close button, which begins 135 from the edge.
  Label(scene, "TextUpgrades", header, {190, 20, 150, 20},
        {.size = 72, .alignment = TextAlign::MiddleLeft, .outline = 5, .minSize = 36});
  // A child of the card, not of the header, yet its -85 is the middle of the 170 high header.
  GameObject* close = UiElement(scene, "ButtonCloseBoat", card, {1.0f, 1.0f}, {110, 110}, {-80, -85});
  AddRounded(close, palette::RED, 55);
  ui->closeButton = close->AddComponent<Button>();
  AddPicture(UiStretched(scene, "Icon", close, glm::vec4(22.0f)), Icon(PicturePainter::Icon::Close));

  // The caption is formatted from the constant, so it changes along with it; a passenger count has
  // no unit, hence the nullptr.
  UpgradeRow visitors = Row(scene, "RowMaxNumberOfVisitor", card, -315, VisitorIcon(), "TextNumber",
                            fmt::format("+{}", BOAT_PASSENGERS), palette::GREEN, nullptr);
  ui->maxNumberOfVisitorText = visitors.value;
  ui->maxNumberOfVisitorButton = visitors.button;
  ui->maxNumberOfVisitorUpgradPriceText = visitors.price;

  // Here the percent sign appears twice: in the gain on the button and as the fixed suffix beside
  // the value, so the value text itself must hold the number alone.
  UpgradeRow speed = Row(scene, "RowVisitorSpeedFactor", card, -575, SpeedIcon(), "TextSpeed",
                         fmt::format("+{}%", Boat::SPEED_FACTOR_GAIN_PER_UPGRADE), palette::BLUE, "%");
  ui->visitorSpeedFactorText = speed.value;
  ui->visitorSpeedFactorButton = speed.button;
  ui->visitorSpeedFactorUpgradePriceText = speed.price;

  // Only the inner panel is hidden, once its contents are complete; ui->panel is the handle for
  // showing it again.
  panel->SetActive(false);
  return ui;
}

}  // namespace lumora
