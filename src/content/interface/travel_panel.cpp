/*
 * Assembles the travel panel and the helicopter finder out of UI elements, with their pictures
 * painted in code. BuildTravelPanel walks the LOOKS table to make the six buttons, gives each a
 * TravelButtonLook and stores the button in its field of TravelPanelContentManager. From then on
 * the look polls its button and label in LateUpdate, so code that switches a button or writes a
 * destination's plain word need not deal with colours or languages. ConnectTravel has to run after
 * both builders, because it looks up the components they made and fills in the references those
 * still lack.
 */
#include "content/interface/travel_panel.h"

#include <array>
#include <string>

#include "content/interface/widgets.h"
#include "core/game_manager.h"
#include "core/resource_type.h"
#include "localization/i18n.h"
#include "localization/lang.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "travel/travel.h"
#include "ui/panel_keys.h"
#include "ui/ui_manager.h"

namespace lumora {

namespace {

constexpr glm::vec2 CARD_SIZE{980, 980};
constexpr float HEADER_HEIGHT = 190.0f;
constexpr glm::vec2 CELL{290, 330};
constexpr float CELL_SPACING = 20.0f;
constexpr glm::vec4 DEAD{0.62f, 0.64f, 0.68f, 1.0f};
constexpr glm::vec4 DEAD_PICTURE{0.55f, 0.55f, 0.58f, 0.9f};
constexpr float DEAD_ALPHA = 0.85f;
constexpr float ARROW_SIZE = 150.0f;

// Takes 0xRRGGBB and gives an opaque colour with channels from 0 to 1: 0x3A8EF0 splits into 58,
// 142 and 240, which over 255 is about (0.23, 0.56, 0.94).
constexpr glm::vec4 Hex(uint32_t hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

// One row per destination. The numeric value of scene matters too: KeyOf uses it as an index into
// TravelPanelContentManager::DESTINATIONS.
struct DestinationLook {
  SceneType scene;
  const char* object;  // the button's name
  const char* label;   // its label's name: the text key where the tables have one
  glm::vec4 color;
};

// In the panel's set-up order.
const std::array<DestinationLook, 6> LOOKS = {{
    {SceneType::ZOO, "ButtonZoo", "TextZoo", Hex(0x3A8EF0)},
    {SceneType::SAVANA, "ButtonSavane", "TextSavane", Hex(0xF0A93C)},
    {SceneType::FOREST, "ButtonForest", "TextForest", Hex(0x4E9F4A)},
    {SceneType::ARCTIC, "ButtonArctic", "TextArctic", Hex(0x6FC3E8)},
    {SceneType::JUNGLE, "ButtonJungle", "TextJungle", Hex(0x2A9D6A)},
    {SceneType::JURASSIC, "ButtonJurassic", "TextJurassic", Hex(0xC9703A)},
}};

// For shapes that only decorate: they let a touch through to the button or card they lie on.
Image* Flat(GameObject* element, glm::vec4 color, float radius) {
  Image* image = AddRounded(element, color, radius);
  image->raycastTarget = false;
  return image;
}

// A button that calls a UIManager operation.
void BindTo(Button* button, UIManager* ui, void (UIManager::*operation)()) {
  // The handler holds a Ref and tests it on each click, so a click that comes after the UIManager
  // is gone does nothing.
  Ref<UIManager> hud = ui;
  button->onClick.Add(
      [hud, operation] {
        if (hud) (hud.Get()->*operation)();
      },
      ui);
}

// The destinations' pictures, painted: the zoo's gate and a landmark of each biome.
const PaintedOnce ZOO_ICON_PICTURE("Icons/travel_zoo", [] {
  // In these pictures y runs upwards and later shapes cover earlier ones, so the order of the
  // calls matters. Here the red board, from y 80 to 102, hides the tops of the posts, which end at
  // 86.
  PicturePainter p(128, 128);
  p.FillRoundedRect({8, 8, 112, 34}, 16, Hex(0x5CBF4E));
  p.FillRoundedRect({22, 30, 18, 56}, 4, Hex(0xB8773F));
  p.FillRoundedRect({88, 30, 18, 56}, 4, Hex(0xB8773F));
  p.FillRoundedRect({16, 80, 96, 22}, 8, Hex(0xEF4B3F));
  p.FillRoundedRect({40, 36, 48, 40}, 6, Hex(0xFFE6A8));
  p.Line({40, 36}, {88, 76}, 4, Hex(0xB8773F));
  p.Line({40, 76}, {88, 36}, 4, Hex(0xB8773F));
  p.Line({64, 102}, {64, 124}, 4, Hex(0x3E4A52));
  const std::array<glm::vec2, 3> flag = {glm::vec2{64, 124}, glm::vec2{64, 108}, glm::vec2{88, 116}};
  p.FillPolygon(flag, Hex(0xFFC93C));
  return p;
});

Picture ZooIcon() { return ZOO_ICON_PICTURE.Get(); }

// An acacia under the sun on golden grass.
const PaintedOnce SAVANNA_ICON_PICTURE("Icons/travel_savanna", [] {
  PicturePainter p(128, 128);
  p.FillCircle({90, 90}, 24, Hex(0xFFC93C));
  p.FillRoundedRect({6, 10, 116, 28}, 14, Hex(0xE3B04B));
  p.Line({58, 30}, {62, 72}, 9, Hex(0x8B5A2B));
  p.Line({61, 64}, {42, 80}, 6, Hex(0x8B5A2B));
  p.Line({61, 64}, {82, 80}, 6, Hex(0x8B5A2B));
  p.FillRoundedRect({18, 74, 92, 20}, 10, Hex(0x6E9E34));
  p.FillRoundedRect({30, 86, 66, 16}, 8, Hex(0x86B43E));
  return p;
});

Picture SavannaIcon() { return SAVANNA_ICON_PICTURE.Get(); }

// Draws one pine with its trunk centred on x. Each of the three tiers starts 22 higher and is 8
// narrower per side than the one below, times scale. At scale 1 the bases are at y 24, 46 and 68
// and the tips at 60, 82 and 104, so each tier overlaps the next by 14. The trunk's foot stays at
// y 10 at every scale, which keeps pines of different sizes on the same ground.
void Pine(PicturePainter& p, float x, float scale, glm::vec4 color) {
  p.FillRoundedRect({x - 5 * scale, 10, 10 * scale, 22 * scale}, 2, Hex(0x7A4E2B));
  for (int i = 0; i < 3; ++i) {
    float base = 24 * scale + static_cast<float>(i) * 22 * scale, half = (34 - 8 * static_cast<float>(i)) * scale;
    const std::array<glm::vec2, 3> tier = {glm::vec2{x - half, base}, glm::vec2{x + half, base},
                                           glm::vec2{x, base + 36 * scale}};
    p.FillPolygon(tier, color);
  }
}

// Two pines.
const PaintedOnce FOREST_ICON_PICTURE("Icons/travel_forest", [] {
  PicturePainter p(128, 128);
  p.FillRoundedRect({6, 6, 116, 14}, 7, Hex(0x5CBF4E));
  Pine(p, 44, 1.0f, Hex(0x2F7D3A));
  Pine(p, 88, 0.8f, Hex(0x3F9F48));
  return p;
});

Picture ForestIcon() { return FOREST_ICON_PICTURE.Get(); }

// An iceberg on the sea.
const PaintedOnce ARCTIC_ICON_PICTURE("Icons/travel_arctic", [] {
  PicturePainter p(128, 128);
  const std::array<glm::vec2, 6> berg = {glm::vec2{14, 34},  glm::vec2{34, 84},  glm::vec2{56, 100},
                                         glm::vec2{76, 116}, glm::vec2{104, 70}, glm::vec2{116, 34}};
  p.FillPolygon(berg, Hex(0xEAF6FF));
  // The shaded face reuses three of the berg's own corners, so its right edge follows the outline
  // exactly; move them together.
  const std::array<glm::vec2, 4> shade = {glm::vec2{76, 116}, glm::vec2{104, 70}, glm::vec2{116, 34},
                                          glm::vec2{72, 34}};
  p.FillPolygon(shade, Hex(0xB7DDF2));
  // Painted after the berg: the water reaches y 38 and covers the berg's flat base at 34.
  p.FillRoundedRect({4, 8, 120, 30}, 12, Hex(0x3A8EDB));
  p.Line({18, 26}, {42, 26}, 4, Hex(0x9FD4FF));
  p.Line({70, 18}, {100, 18}, 4, Hex(0x9FD4FF));
  return p;
});

Picture ArcticIcon() { return ARCTIC_ICON_PICTURE.Get(); }

// A palm over big leaves.
const PaintedOnce JUNGLE_ICON_PICTURE("Icons/travel_jungle", [] {
  PicturePainter p(128, 128);
  p.Line({60, 10}, {66, 40}, 10, Hex(0x8B5A2B));
  p.Line({66, 40}, {70, 80}, 9, Hex(0x9C6A36));
  for (glm::vec2 tip : {glm::vec2{22, 70}, glm::vec2{36, 104}, glm::vec2{104, 104}, glm::vec2{118, 70}})
    p.Line({70, 84}, tip, 14, Hex(0x2FA84A));
  p.Line({70, 84}, {72, 118}, 12, Hex(0x4FC85A));
  // Hides the joint where the five fronds start from one point.
  p.FillCircle({70, 82}, 9, Hex(0x6B4226));
  for (float x : {22.0f, 106.0f}) {
    const std::array<glm::vec2, 3> leaf = {glm::vec2{x - 18, 8}, glm::vec2{x + 18, 8}, glm::vec2{x, 48}};
    p.FillPolygon(leaf, Hex(0x1F8A4C));
  }
  return p;
});

Picture JungleIcon() { return JUNGLE_ICON_PICTURE.Get(); }

// A smoking volcano.
const PaintedOnce JURASSIC_ICON_PICTURE("Icons/travel_jurassic", [] {
  PicturePainter p(128, 128);
  p.FillCircle({74, 110}, 11, Hex(0xB8B0A8));
  p.FillCircle({88, 118}, 8, Hex(0xCFC8C0));
  const std::array<glm::vec2, 4> cone = {glm::vec2{6, 10}, glm::vec2{122, 10}, glm::vec2{80, 92}, glm::vec2{48, 92}};
  p.FillPolygon(cone, Hex(0x7D5A44));
  // The first two points are the cone's top corners, so the lava begins flush with the crater; the
  // bright bar painted next covers that edge.
  const std::array<glm::vec2, 5> lava = {glm::vec2{48, 92}, glm::vec2{80, 92}, glm::vec2{70, 72}, glm::vec2{64, 50},
                                         glm::vec2{58, 74}};
  p.FillPolygon(lava, Hex(0xFF7A1F));
  p.FillRoundedRect({44, 88, 40, 8}, 4, Hex(0xFFB020));
  p.FillRoundedRect({6, 6, 116, 12}, 6, Hex(0x6E8F2F));
  return p;
});

Picture JurassicIcon() { return JURASSIC_ICON_PICTURE.Get(); }

Picture DestinationIcon(SceneType scene) {
  switch (scene) {
    case SceneType::ZOO: return ZooIcon();
    case SceneType::SAVANA: return SavannaIcon();
    case SceneType::FOREST: return ForestIcon();
    case SceneType::ARCTIC: return ArcticIcon();
    case SceneType::JUNGLE: return JungleIcon();
    case SceneType::JURASSIC: return JurassicIcon();
  }
  // Reached only by a value that no case names; the zoo's picture stands in, so callers get a
  // picture for any input.
  return ZooIcon();
}

// The arrow round the helicopter's picture, its point downwards (the finder turns it).
const PaintedOnce ARROW_ICON_PICTURE("Icons/helicopter_arrow", [] {
  PicturePainter p(128, 128);
  // Each shape is painted large in white and then smaller in colour, which leaves a white outline.
  // On the round part the radii 54, 46 and 40 give a white rim of 8 and an orange ring of 6 round
  // the pale middle.
  const std::array<glm::vec2, 3> point = {glm::vec2{40, 34}, glm::vec2{88, 34}, glm::vec2{64, 2}};
  p.FillPolygon(point, Hex(0xFFFFFF));
  p.FillCircle({64, 70}, 54, Hex(0xFFFFFF));
  const std::array<glm::vec2, 3> inner = {glm::vec2{46, 36}, glm::vec2{82, 36}, glm::vec2{64, 12}};
  p.FillPolygon(inner, Hex(0xFF8A1F));
  p.FillCircle({64, 70}, 46, Hex(0xFF8A1F));
  p.FillCircle({64, 70}, 40, Hex(0xFFF4E0));
  return p;
});

Picture ArrowIcon() { return ARROW_ICON_PICTURE.Get(); }

}  // namespace

// A const at namespace scope is private to its source file even outside the unnamed namespace, so
// other code gets the picture through HelicopterIcon.
const PaintedOnce HELICOPTER_ICON_PICTURE("Icons/helicopter", [] {
  PicturePainter p(128, 128);
  const glm::vec4 paint = Hex(0xEF4B3F), glass = Hex(0x9FE3FF), rotor = Hex(0xFFB020), metal = Hex(0x3E4A52);
  // Skids, boom and fin, cabin, window, mast and rotor: side on, the nose to the right.
  p.Line({30, 18}, {104, 18}, 6, metal);
  p.Line({102, 18}, {110, 26}, 6, metal);
  p.Line({50, 18}, {54, 34}, 5, metal);
  p.Line({90, 18}, {86, 34}, 5, metal);
  p.Line({12, 62}, {60, 56}, 12, paint);
  const std::array<glm::vec2, 4> fin = {glm::vec2{6, 58}, glm::vec2{18, 58}, glm::vec2{20, 84}, glm::vec2{10, 84}};
  p.FillPolygon(fin, rotor);
  // The cabin's circle begins at x 48 and so covers the end of the boom, which runs on to x 60.
  p.FillCircle({76, 56}, 28, paint);
  p.FillRoundedRect({48, 30, 56, 30}, 14, paint);
  p.FillCircle({86, 62}, 15, glass);
  p.FillRoundedRect({60, 52, 14, 14}, 4, glass);
  p.Line({74, 84}, {74, 94}, 5, metal);
  p.FillRoundedRect({16, 92, 116, 7}, 3, rotor);
  p.FillCircle({74, 95}, 5, metal);
  return p;
});

Picture HelicopterIcon() { return HELICOPTER_ICON_PICTURE.Get(); }

// Works from the plain words in DESTINATIONS, not from translated text. A destination's key is
// returned only if the default language's table holds it; a missing table or an unknown word gives
// an empty view. The views point at string literals, so they stay valid after the call.
std::string_view TravelButtonLook::KeyOf(std::string_view label) {
  if (label == TravelPanelContentManager::LOCKED_TEXT) return "TextLocked";
  for (const DestinationLook& d : LOOKS)
    if (label == TravelPanelContentManager::DESTINATIONS[static_cast<size_t>(d.scene)].label) {
      const Lang* english = I18N::Table(I18N::defaultLang);
      return english && english->texts().contains(d.label) ? std::string_view(d.label) : std::string_view();
    }
  return {};
}

void TravelButtonLook::LateUpdate() {
  // Translates only when the text differs from what was left here last time. If the panel writes
  // "Savane", this frame replaces it with the text for "TextSavane" and remembers the result; the
  // next frame finds them equal and skips the lookup. When the panel then writes another word, the
  // two differ and it is translated in turn.
  if (label && label->text != shown_) {
    std::string_view key = KeyOf(label->text);
    if (!key.empty()) label->text = I18N::Get(key);
    // Keeps the text after translation, not the panel's word; otherwise the comparison above would
    // fail on every frame in which the two differ. A word without a key is remembered as it
    // stands.
    shown_ = label->text;
  }
  // Comes after the label's part, so a look without a button still translates its label.
  if (!button) return;
  // Read afresh every frame, so a change of interactable needs no call to this component.
  bool live = button->interactable;
  if (background) background->color = live ? liveColor : DEAD;
  if (picture) picture->color = live ? palette::WHITE : DEAD_PICTURE;
  if (group) group->alpha = live ? 1.0f : DEAD_ALPHA;
}

// Needs a valid ui. If its travel slot is empty, nothing is built.
void BuildTravelPanel(Scene& scene, UIManager* ui) {
  GameObject* panel = ui->panelTravel.Get();
  if (!panel) return;
  auto* content = panel->AddComponent<TravelPanelContentManager>();
  content->parentCanvasGroup = panel->AddComponent<CanvasGroup>();

  // Made before the card, so it lies under it: a press beside the card lands here and closes the
  // panel.
  GameObject* backdrop = UiStretched(scene, "Backdrop", panel);
  backdrop->AddComponent<Image>(palette::DIM);
  BindTo(backdrop->AddComponent<Button>(), ui, &UIManager::CloseTravelPanel);

  GameObject* card = UiElement(scene, "CardTravel", panel, {0.5f, 0.0f}, CARD_SIZE, {0, 60}, {0.5f, 0.0f});
  AddRounded(card, palette::CARD, 48)->blocksGestures = true;  // a touch on the card closes nothing

  // Header: the helicopter and the rule that opens a destination, the close button.
  GameObject* header =
      UiElement(scene, "Header", card, {0.5f, 1.0f}, {CARD_SIZE.x, HEADER_HEIGHT}, {0, -HEADER_HEIGHT * 0.5f});
  // The same corner radius as the card's, so the header's upper corners follow the card's.
  Flat(header, palette::TEAL, 48);
  GameObject* portrait = UiElement(scene, "ImageHelicopter", header, {0.0f, 0.5f}, {140, 140}, {100, 0});
  // A radius of half the side turns the square into a disc; the close button, the frames and the
  // locks below do the same, so change size and radius together.
  Flat(portrait, palette::WHITE, 70);
  AddPicture(UiStretched(scene, "Picture", portrait, glm::vec4(12.0f)), HelicopterIcon());
  // The side insets keep the text clear of its neighbours: the portrait ends 170 from the left
  // edge, and the close button begins 135 from the right.
  GameObject* rule = UiStretched(scene, "TextTravelOnboarding", header, {190, 16, 150, 16});
  AddText(rule, "", {.size = 40, .alignment = TextAlign::MiddleLeft, .outline = 4, .minSize = 28});
  GameObject* close =
      UiElement(scene, TRAVEL_CLOSE_BUTTON, card, {1.0f, 1.0f}, {110, 110}, {-80, -HEADER_HEIGHT * 0.5f});
  AddRounded(close, palette::RED, 55);
  auto* closeButton = close->AddComponent<Button>();
  BindTo(closeButton, ui, &UIManager::CloseTravelPanel);
  // PanelKeys is optional, but it must already be on the UIManager's object at this point, or the
  // close button is not registered with it.
  if (auto* keys = ui->gameObject()->GetComponent<PanelKeys>()) keys->Add(panel, closeButton);
  AddPicture(UiStretched(scene, "Icon", close, glm::vec4(22.0f)), Icon(PicturePainter::Icon::Close));

  // The destinations, open ones first: the panel orders them by their place among their siblings.
  float gridWidth = 3.0f * CELL.x + 2.0f * CELL_SPACING;
  // Three cells and two gaps make the grid 910 wide, leaving 35 on each side of the card. It is
  // 680 high and starts 230 below the card's top, so it ends at 910 of 980.
  GameObject* grid = UiElement(scene, "Destinations", card, {0.5f, 1.0f}, {gridWidth, 2.0f * CELL.y + CELL_SPACING},
                               {0, -HEADER_HEIGHT - 40.0f}, {0.5f, 1.0f});
  auto* layout = grid->AddComponent<LayoutGroup>();
  layout->kind = LayoutGroup::Kind::Grid;
  layout->cellSize = CELL;
  layout->spacing = CELL_SPACING;
  layout->constraintCount = 3;
  layout->centerRows = true;  // five destinations beside the keeper's own: two under three
  // A hidden button leaves no hole, because the ones after it move up.
  layout->skipInactive = true;

  // Runs parallel to LOOKS: entry i here, in LOOKS and in DESTINATIONS must mean the same
  // destination, or a button gets another one's word or lands in another one's field. Reorder them
  // together.
  std::array<Ref<GameObject>*, 6> slots = {&content->zooButton,    &content->savanaButton, &content->forestButton,
                                           &content->arcticButton, &content->jungleButton, &content->jurassicButton};
  for (size_t i = 0; i < LOOKS.size(); ++i) {
    const DestinationLook& d = LOOKS[i];
    GameObject* element = UiElement(scene, d.object, grid, {0.0f, 1.0f}, CELL, {CELL.x * 0.5f, -CELL.y * 0.5f});
    Image* background = AddRounded(element, d.color, 40);
    auto* button = element->AddComponent<Button>();
    button->disabledTint = palette::WHITE;  // the look below greys it instead
    auto* look = element->AddComponent<TravelButtonLook>();
    look->button = button;
    look->background = background;
    // The group sits on the button's root, so its alpha fades the frame, the name and the lock
    // along with the background.
    look->group = element->AddComponent<CanvasGroup>();
    look->liveColor = d.color;

    // The disc spans 20 to 240 below the cell's top and the name begins at 245, so the two just
    // fit in a cell 330 high.
    GameObject* frame = UiElement(scene, "Frame", element, {0.5f, 1.0f}, {220, 220}, {0, -130});
    Flat(frame, palette::WHITE, 110);
    look->picture = AddPicture(UiStretched(scene, "Picture", frame, glm::vec4(24.0f)), DestinationIcon(d.scene));
    GameObject* label = UiElement(scene, d.label, element, {0.5f, 0.0f}, {270, 74}, {0, 48});
    // Starts as the plain word. The look's remembered text is empty at first, so its first
    // LateUpdate translates this.
    look->label = AddText(label, TravelPanelContentManager::DESTINATIONS[i].label,
                          {.size = 46, .alignment = TextAlign::MiddleCenter, .outline = 4, .minSize = 28});

    // The lock sits on the picture until the destination opens.
    GameObject* lock =
        UiElement(scene, TravelPanelContentManager::LOCK_IMAGE_NAME, element, {1.0f, 1.0f}, {96, 96}, {-50, -50});
    // No field set here refers to the lock; the name LOCK_IMAGE_NAME is what identifies it under
    // the button, so keep that name on this object.
    Flat(lock, palette::INK, 48);
    AddPicture(UiStretched(scene, "Icon", lock, glm::vec4(18.0f)), Icon(PicturePainter::Icon::Lock));
    *slots[i] = element;
  }
}

// The finder component sits on the holder, not on the arrow, so hiding the arrow does not switch
// off the component that controls it.
void BuildHelicopterFinder(Scene& scene, GameObject* canvas) {
  GameObject* holder = UiStretched(scene, "HelicopterFinder", canvas);
  auto* finder = holder->AddComponent<HelicopterFinder>();
  GameObject* arrow = UiElement(scene, "ArrowHelicopter", holder, {0.5f, 0.5f}, {ARROW_SIZE, ARROW_SIZE}, {0, 0});
  AddPicture(arrow, ArrowIcon());
  // The helicopter sits in the arrow's round part, which is above the arrow's centre.
  GameObject* inside = UiElement(scene, "ImageHelicopter", arrow, {0.5f, 0.5f}, {86, 86}, {0, ARROW_SIZE * 0.05f});
  // The round part's centre is at y 70 of the 128-pixel picture, 6 above the middle, or about 7 at
  // the arrow's size, which the offset of 7.5 closely matches. The pale disc is about 94 across
  // there, so a picture of 86 fits inside it.
  AddPicture(inside, HelicopterIcon());
  arrow->SetActive(false);
  finder->arrowUISprite = arrow;
  finder->helicopterUISprite = inside;
}

// Every piece is optional: without a ui nothing happens, and a missing panel or finder is passed
// over while the other is still connected.
void ConnectTravel(UIManager* ui, GameManager* game, TravelAnimationManager* travel, GameObject* body,
                   PlayerManager* keeper) {
  if (!ui) return;
  if (GameObject* panel = ui->panelTravel.Get())
    if (auto* content = panel->GetComponent<TravelPanelContentManager>()) {
      content->gameManager = game;
      content->travelAnimationManager = travel;
    }
  // Searches from the UIManager's own object, so the canvas given to BuildHelicopterFinder must be
  // that object or lie below it.
  if (auto* finder = ui->gameObject()->GetComponentInChildren<HelicopterFinder>(true)) {
    finder->helicopterBody = body;
    finder->player = keeper;
  }
}

}  // namespace lumora
