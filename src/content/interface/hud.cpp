/*
 * Assembles the HUD on one canvas and wires its elements to the UIManager, by storing them in its
 * fields or by binding clicks to its operations. BuildHud runs the steps in a fixed order, because
 * a later child of the canvas draws over an earlier one and because some steps need what others
 * made: the travel panel needs its slot, the settings panel needs PanelKeys, and the obstacle
 * marking needs the named elements. The enclosure and boat panels, the feeding gauge and the black
 * screen are made in the zoo only. Hooks wait until EndBuild, so the fields may be filled in any
 * order before it.
 */
#include "content/interface/hud.h"

#include <vector>

#include "content/interface/boat_panel.h"
#include "content/interface/collect_icon.h"
#include "content/interface/enclos_panel.h"
#include "content/interface/feeding_gauge_look.h"
#include "content/interface/onboarding_look.h"
#include "content/interface/privacy_screen.h"
#include "content/interface/thumbstick.h"
#include "content/interface/travel_panel.h"
#include "content/interface/widgets.h"
#include "core/inventory_manager.h"
#include "core/resource_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "player/player_mover.h"
#include "ui/audio_manager.h"
#include "ui/on_off_button_manager.h"
#include "ui/panel_keys.h"
#include "ui/ui_manager.h"
#include "ui/world_label_fade.h"
#include "visitors/ui_boat_manager.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {

namespace {

// Above the cross-promotion card's canvas, which uses 5, so open panels cover that card.
constexpr int HUD_SORTING_ORDER = 10;
constexpr float COUNTER_HEIGHT = 60.0f;
constexpr float COUNTER_SPACING = 4.0f;

// A button that calls a UIManager operation, bound with the HUD as its owner.
Button* BindTo(GameObject* element, UIManager* ui, void (UIManager::*operation)()) {
  // RoundButton has already added a Button, while the settings backdrop has none; reusing the
  // first avoids two Buttons on one element.
  auto* button = element->GetComponent<Button>();
  if (!button) button = element->AddComponent<Button>();
  Ref<UIManager> hud = ui;
  button->onClick.Add(
      [hud, operation] {
        // The reference is tested at each click, so a click with no HUD behind it does nothing.
        // The ui passed after the lambda is the binding's owner.
        if (hud) (hud.Get()->*operation)();
      },
      ui);
  return button;
}

GameObject* RoundButton(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                        float diameter, glm::vec4 color, PicturePainter::Icon icon) {
  // Half the diameter as radius makes a circle. The icon is inset by 18% on each side: a button of
  // 124 keeps a picture of about 79.
  GameObject* button = UiElement(scene, name, parent, anchor, {diameter, diameter}, position);
  AddRounded(button, color, diameter * 0.5f);
  button->AddComponent<Button>();
  GameObject* picture = UiStretched(scene, "Icon", button, glm::vec4(diameter * 0.18f));
  AddPicture(picture, Icon(icon));
  return button;
}

void BuildGoldCounter(Scene& scene, GameObject* canvas, UIManager* ui) {
  GameObject* pill = UiElement(scene, "PanelGold", canvas, {0.5f, 1.0f}, {400, 112}, {0, -92});
  AddRounded(pill, palette::HUD_PILL, 56);
  GameObject* coin = UiElement(scene, "ImageCoin", pill, {0.0f, 0.5f}, {96, 96}, {60, 0});
  AddPicture(coin, Icon(PicturePainter::Icon::Coin));
  // The coin ends 108 from the pill's left edge (60 plus half of 96), so the amount starts at 112.
  GameObject* amount = UiStretched(scene, "TextCoin", pill, {112, 6, 28, 6});
  ui->textCoin = AddText(amount, "0", {.size = 64, .alignment = TextAlign::MiddleCenter, .outline = 5});
}

void BuildAnimalCounters(Scene& scene, GameObject* canvas, UIManager* ui) {
  // One row for each resource except gold, which has its own pill. Each row counts 60 plus a
  // spacing of 4, so ten resource types would give 64 * 9 = 576.
  float height = (COUNTER_HEIGHT + COUNTER_SPACING) * (RESOURCE_TYPE_COUNT - 1);
  // The pivot is the top left corner, so the column hangs down from a point 176 below the screen's
  // top, under the gold pill, which ends at 148.
  GameObject* column = UiElement(scene, "PanelAnimals", canvas, {0.0f, 1.0f}, {210, height}, {24, -176}, {0.0f, 1.0f});
  auto* layout = column->AddComponent<LayoutGroup>();
  layout->kind = LayoutGroup::Kind::Vertical;
  layout->spacing = COUNTER_SPACING;
  // Counters start hidden; skipping them lets the visible ones close up without empty rows.
  layout->skipInactive = true;
  ui->panelAnimals = column;

  for (ResourceType type : AllResourceTypes()) {
    if (type == ResourceType::GOLD) continue;
    // The name comes from UIManager so that both sides agree on it; a name written out here could
    // drift from the one the manager uses.
    GameObject* counter = UiElement(scene, UIManager::AnimalCounterName(type), column, {0.0f, 1.0f},
                                    {200, COUNTER_HEIGHT}, {100, -COUNTER_HEIGHT * 0.5f});
    AddRounded(counter, palette::COUNTER, COUNTER_HEIGHT * 0.5f)->raycastTarget = false;
    GameObject* picture = UiElement(scene, "ImageAnimal", counter, {0.0f, 0.5f}, {56, 56}, {32, 0});
    AddPicture(picture, Resources::Load(InventoryManager::AnimalSpritePath(type)));
    GameObject* count = UiStretched(scene, "TextCount", counter, {66, 2, 14, 2});
    AddText(count, "0", {.size = 42, .color = palette::INK, .outline = 0});
    counter->SetActive(false);
  }
}

// Closed, the settings button rests at local y 532 of its slot; open, it rises to 642.
void BuildSettingsButton(Scene& scene, GameObject* canvas, UIManager* ui) {
  // A slot without size serves as the origin for the button's height. It lies 742 below the
  // screen's top, so the closed button's centre is at 742 - 532 = 210 and the open one's at 742 -
  // 642 = 100.
  GameObject* slot = UiElement(scene, "SettingsSlot", canvas, {1.0f, 1.0f}, {0, 0}, {-92, -742});
  GameObject* button = RoundButton(scene, "ButtonSetting", slot, {0.5f, 0.5f}, {0, UIManager::SETTINGS_BUTTON_CLOSED_Y},
                                   124, palette::BLUE, PicturePainter::Icon::Gear);
  // A caption beside the gear, in the player's language.
  GameObject* caption = UiElement(scene, "TextSettings", button, {0.5f, 0.5f}, {260, 56}, {-202, 0});
  // Aligned right, the caption ends 72 left of the gear's centre (202 less half of 260), which
  // leaves 10 beside the gear's radius of 62.
  AddText(caption, "", {.size = 34, .alignment = TextAlign::MiddleRight, .outline = 4});
  BindTo(button, ui, &UIManager::OnButtonSettingsClick);
  ui->buttonSetting = button;
}

// Circle, on-text and off-text are the switch's first three children, in that order.
GameObject* BuildSwitch(Scene& scene, const char* name, GameObject* parent, const char* key, UIManager* ui,
                        void (UIManager::*on)(), void (UIManager::*off)()) {
  GameObject* track = UiElement(scene, name, parent, {1.0f, 0.5f}, {200, 92}, {-110, 0});
  AddRounded(track, palette::GREEN, 46);
  // At x 54 the circle covers 16 to 92 right of the middle and leaves the left side to TextOn,
  // which ends at 10. This is the look of a switch that is on, matching the green track.
  GameObject* circle = UiElement(scene, "ImageCircle", track, {0.5f, 0.5f}, {76, 76}, {54, 0});
  AddRounded(circle, palette::WHITE, 38)->raycastTarget = false;
  GameObject* textOn = UiElement(scene, "TextOn", track, {0.5f, 0.5f}, {100, 64}, {-40, 0});
  AddText(textOn, "", {.size = 36, .outline = 3});
  GameObject* textOff = UiElement(scene, "TextOff", track, {0.5f, 0.5f}, {100, 64}, {40, 0});
  AddText(textOff, "", {.size = 36, .outline = 3});

  auto* manager = track->AddComponent<OnOffButtonManager>();
  manager->playerPrefKey = key;
  manager->defaultValue = 1;
  Ref<UIManager> hud = ui;
  // The manager stands between the button and the HUD: a click reaches OnClick, and the
  // UIManager's operations hang on these two events, not on the button itself.
  manager->eventActionOn.Add(
      [hud, on] {
        if (hud) (hud.Get()->*on)();
      },
      ui);
  manager->eventActionOff.Add(
      [hud, off] {
        if (hud) (hud.Get()->*off)();
      },
      ui);
  // The click's owner is the switch's own manager here, not the HUD as in the two events above.
  Ref<OnOffButtonManager> self = manager;
  track->AddComponent<Button>()->onClick.Add(
      [self] {
        if (self) self->OnClick();
      },
      manager);
  return track;
}

GameObject* SettingsRow(Scene& scene, GameObject* card, const char* textKey, float y, PicturePainter::Icon icon) {
  // The label's object must bear the bare text key, so the row around it takes the key with "Row"
  // in front.
  GameObject* row = UiElement(scene, std::string("Row") + textKey, card, {0.5f, 1.0f}, {720, 130}, {0, y});
  AddRounded(row, {0.93f, 0.95f, 0.98f, 1.0f}, 30)->raycastTarget = false;
  GameObject* picture = UiElement(scene, "Icon", row, {0.0f, 0.5f}, {84, 84}, {70, 0});
  AddPicture(picture, Icon(icon), palette::TEAL);
  // The right inset of 230 keeps the label off the switch, which covers 10 to 210 from the row's
  // right edge.
  GameObject* label = UiStretched(scene, textKey, row, {128, 0, 230, 0});
  AddText(label, "", {.size = 48, .color = palette::INK, .alignment = TextAlign::MiddleLeft, .outline = 0});
  return row;
}

void BuildSettingsPanel(Scene& scene, GameObject* canvas, UIManager* ui) {
  GameObject* panel = UiStretched(scene, "PanelSettings", canvas);
  ui->panelSettings = panel;

  // Made before the card and thus behind it: a touch beside the card lands here and closes the
  // panel.
  GameObject* backdrop = UiStretched(scene, "Backdrop", panel);
  backdrop->AddComponent<Image>(palette::DIM);
  BindTo(backdrop, ui, &UIManager::OnButtonCloseSettings);

  GameObject* card = UiElement(scene, "CardSettings", panel, {0.5f, 0.5f}, {840, 700}, {0, 80});
  AddRounded(card, palette::CARD, 48)->blocksGestures = true;  // a touch on the card closes nothing

  GameObject* header = UiElement(scene, "Header", card, {0.5f, 1.0f}, {840, 150}, {0, -75});
  AddRounded(header, palette::TEAL, 48)->raycastTarget = false;
  GameObject* title = UiStretched(scene, "TextSettings", header, {120, 10, 120, 10});
  AddText(title, "", {.size = 66, .outline = 5});
  GameObject* close = RoundButton(scene, "ButtonCloseSettings", card, {1.0f, 1.0f}, {-72, -75}, 96, palette::RED,
                                  PicturePainter::Icon::Close);
  BindTo(close, ui, &UIManager::OnButtonCloseSettings);
  // The keys are found because BuildHud adds PanelKeys to the canvas before this step. On a canvas
  // without them the panel still works, by touch alone.
  if (auto* keys = canvas->GetComponent<PanelKeys>()) keys->Add(panel, close->GetComponent<Button>());

  GameObject* sound = SettingsRow(scene, card, "TextSound", -245, PicturePainter::Icon::Sound);
  BuildSwitch(scene, "ButtonSound", sound, AudioManager::SOUND_PPREF, ui, &UIManager::SetSoundOn,
              &UIManager::SetSoundOff);
  GameObject* haptics = SettingsRow(scene, card, "TextVibration", -395, PicturePainter::Icon::Vibration);
  BuildSwitch(scene, "ButtonHaptics", haptics, UIManager::HAPTICS_PPREF, ui, &UIManager::SetHapticOn,
              &UIManager::SetHapticOff);

  GameObject* policy = UiElement(scene, "ButtonPrivacyPolicy", card, {0.5f, 1.0f}, {560, 120}, {-80, -580});
  AddRounded(policy, palette::BLUE, 60);
  // This button and the lock button below are only handed to the UIManager; no click is bound to
  // them here.
  ui->buttonPrivacyPolicyOpen = policy->AddComponent<Button>();
  GameObject* policyText = UiStretched(scene, "TextPrivacy", policy, {24, 6, 24, 6});
  AddText(policyText, "", {.size = 44, .outline = 4});

  GameObject* privacy = RoundButton(scene, "ButtonPrivacySettings", card, {0.5f, 1.0f}, {290, -580}, 120, palette::BLUE,
                                    PicturePainter::Icon::Lock);
  ui->buttonPrivacyPolicySettings = privacy->GetComponent<Button>();
  panel->SetActive(false);
}

void BuildCartButton(Scene& scene, GameObject* canvas, UIManager* ui) {
  GameObject* cart = RoundButton(scene, "ButtonCart", canvas, {1.0f, 1.0f}, {-92, -360}, 124, palette::ORANGE,
                                 PicturePainter::Icon::Cart);
  // The player is looked up at each click, not when the HUD is built, so the HUD can be made
  // before the player. With no PlayerMover in the scene the click does nothing.
  cart->GetComponent<Button>()->onClick.Add([] {
    if (auto* mover = FindObjectOfType<PlayerMover>()) mover->ToggleCartMode();
  });
  cart->SetActive(false);
  ui->buttonCart = cart;
}

// The message line sits under the settings button's caption and left of the cross-promotion
// card, so a long message of four lines (the damaged-save notice in German) clears them both.
void BuildMessage(Scene& scene, GameObject* canvas, UIManager* ui) {
  GameObject* message = UiElement(scene, "TextMessage", canvas, {0.5f, 1.0f}, {560, 180}, {0, -410});
  ui->textMessage = AddText(message, "", {.size = 54, .outline = 5});
  message->SetActive(false);
}

// Places for the panels of travel, shop, player looks and notification consent; the travel
// panel fills its own at once, the others are filled later.
void BuildPanelSlots(Scene& scene, GameObject* canvas, UIManager* ui) {
  // Each slot fills the canvas and starts hidden. A slot's place among the canvas's children, and
  // so what it draws over, is settled here even if its content comes later.
  auto slot = [&](const char* name) {
    GameObject* panel = UiStretched(scene, name, canvas);
    panel->SetActive(false);
    return panel;
  };
  ui->panelTravel = slot("PanelTravel");
  ui->panelShop = slot("PanelShop");
  ui->panelPlayerSkin = slot("PanelPlayerSkin");
  ui->notificationPopupConsent = slot("NotificationPopupConsent");
}

// The HUD's elements that world labels (pad prices, signs) must not draw under: the counters,
// the buttons, the helicopter's arrow, the panels' cards and the tutorial's bubble, each while
// it shows.
void MarkLabelObstacles(GameObject* canvas) {
  std::vector<GameObject*> marked;
  // A lambda cannot name itself, so it is passed in as self for the recursion. Hidden objects are
  // not skipped, since the panels are still inactive when this runs.
  auto walk = [&](auto& self, GameObject* o) -> void {
    // These must match the names given where the elements are built. A renamed element is passed
    // over without any error.
    static constexpr const char* NAMES[] = {"PanelGold",  "ButtonSetting", "ButtonCart", "ArrowHelicopter",
                                            "CardTravel", "CardEnclos",    "CardBoat",   "Bubble"};
    for (const char* name : NAMES)
      if (o->name == name) marked.push_back(o);
    // Counters are marked one by one and not as a column, because the column keeps its full height
    // even while most counters are hidden. The parent test is for the canvas, where the walk
    // starts.
    if (o->transform.parent() && o->transform.parent()->gameObject()->name == "PanelAnimals") marked.push_back(o);
    for (Transform* child : o->transform.children()) self(self, child->gameObject());
  };
  walk(walk, canvas);
  for (GameObject* o : marked) o->AddComponent<HudObstacle>();
}

void BuildBlackScreen(Scene& scene, GameObject* canvas, UIManager* ui) {
  GameObject* black = UiStretched(scene, "BlackScreen", canvas);
  // Opaque from the first frame; the CanvasGroup handed over below lets the UIManager fade the
  // whole screen.
  black->AddComponent<Image>(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f))->blocksGestures = true;
  ui->blackScreenFadeoutAnimation = black->AddComponent<CanvasGroup>();
}

}  // namespace

// joystickOnboarding is an optional output: callers that don't need the onboarding joystick pass
// null.
UIManager* BuildHud(Scene& scene, GameObject** joystickOnboarding) {
  scene.BeginBuild();  // hooks run once the whole HUD is wired
  GameObject* canvas = UiCanvas(scene, "UIManager", HUD_SORTING_ORDER);
  auto* ui = canvas->AddComponent<UIManager>();
  auto* panelKeys = canvas->AddComponent<PanelKeys>();
  BuildGoldCounter(scene, canvas, ui);
  BuildAnimalCounters(scene, canvas, ui);
  BuildSettingsButton(scene, canvas, ui);
  BuildCartButton(scene, canvas, ui);
  BuildMessage(scene, canvas, ui);
  BuildDragJoystick(scene, canvas);  // under the panels: it shows only while the keeper walks
  BuildHelicopterFinder(scene, canvas);
  // Must come before BuildTravelPanel, which gets only the UIManager and fills the slot stored
  // there.
  BuildPanelSlots(scene, canvas, ui);
  BuildTravelPanel(scene, ui);
  if (scene.buildIndex() == static_cast<int>(SceneType::ZOO)) {
    UIEnclosManager* enclos = BuildEnclosPanel(scene, canvas);
    // Space or Enter: an animal in when the keeper carries one, else the pile claimed, else the feeder.
    panelKeys->Add(
        enclos->panel.Get(), enclos->closeButton.Get(), [enclos = Ref<UIEnclosManager>(enclos)]() -> Button* {
          if (!enclos) return nullptr;
          // The first button that is interactable and visible wins. With no animal to add but gold
          // to claim, addAnimalButton is passed over and claimGoldButton is returned, even if the
          // feeder could be filled too.
          for (const Ref<Button>& b : {enclos->addAnimalButton, enclos->claimGoldButton, enclos->fillFoodButton})
            if (b && b->interactable && b->gameObject()->activeInHierarchy()) return b.Get();
          // Null tells the caller that no button can act at the moment.
          return nullptr;
        });
    UIBoatManager* boat = BuildBoatPanel(scene, canvas);
    // The boat panel names no action button, so only its panel and close button are registered.
    panelKeys->Add(boat->panel.Get(), boat->closeButton.Get());
  }
  if (scene.buildIndex() == static_cast<int>(SceneType::ZOO)) BuildFeedingGauge(scene, canvas);
  // Over the panels its hands point into, under the settings, the black screen and the privacy screen.
  GameObject* joystick = BuildOnboardingLook(scene, canvas, ui);
  if (joystickOnboarding) *joystickOnboarding = joystick;
  BuildSettingsPanel(scene, canvas, ui);
  BuildAnimalCollect(scene, canvas);
  // The walk sees only what already exists, so this follows the panels and the onboarding look. An
  // element added to the canvas later would need its own HudObstacle.
  MarkLabelObstacles(canvas);
  // Only the zoo waits behind a black screen for its world; a biome starts in view.
  if (scene.buildIndex() == static_cast<int>(SceneType::ZOO)) BuildBlackScreen(scene, canvas, ui);
  // Takes the scene and not the canvas, so it is no part of the HUD's child order.
  BuildPrivacyScreen(scene);
  scene.EndBuild();
  return ui;
}

}  // namespace lumora
