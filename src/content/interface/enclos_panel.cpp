/*
 * Builds the enclosure card from top to bottom: header, figure chips, feeder bar, upgrade row and
 * action row. Parts that the UIEnclosManager works with are stored in its fields as they are made,
 * and no click is bound here. Children draw in the order they are made, so captions and icons come
 * after the shapes they lie on. BuildHud calls this between BeginBuild and EndBuild, which holds
 * the manager's hooks back until its fields are set, and reads panel and closeButton straight
 * afterwards.
 */
#include "content/interface/enclos_panel.h"

#include "content/interface/widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {

namespace {

constexpr glm::vec2 CARD_SIZE{980, 1120};
constexpr glm::vec4 ROW{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 BAR_BACK{0.80f, 0.84f, 0.90f, 1.0f};

// For shapes that are only looked at: with raycastTarget off, a touch passes through to the card
// behind.
Image* Flat(GameObject* element, glm::vec4 color, float radius) {
  Image* image = AddRounded(element, color, radius);
  image->raycastTarget = false;
  return image;
}

// Insets run left, bottom, right, top: the upgrade price's {96, 6, 20, 68} puts it in the button's
// lower half, right of a coin that ends 88 from the left edge. The text starts empty; callers with
// fixed words set them on the returned Text.
Text* Label(Scene& scene, const char* name, GameObject* parent, glm::vec4 insets, const TextStyle& style) {
  return AddText(UiStretched(scene, name, parent, insets), "", style);
}

// A figure chip: an icon and a number beside it.
Text* Chip(Scene& scene, const char* name, GameObject* card, float x, float y, Picture icon, glm::vec4 tint,
           Image** iconImage = nullptr) {
  // The icon covers 16 to 96 from the chip's left edge (56 plus and minus 40), so the label's left
  // inset of 100 clears it. Chips are 290 wide and stand 315 apart, which leaves gaps of 25.
  GameObject* chip = UiElement(scene, std::string("Chip") + name, card, {0.5f, 1.0f}, {290, 110}, {x, y});
  Flat(chip, ROW, 30);
  GameObject* picture = UiElement(scene, "Icon", chip, {0.0f, 0.5f}, {80, 80}, {56, 0});
  Image* image = AddPicture(picture, icon, tint);
  image->raycastTarget = false;
  // Callers whose picture is still empty ask for the image so that the manager can reach it; the
  // coin chip has its picture already and passes nothing.
  if (iconImage) *iconImage = image;
  return Label(scene, name, chip, {100, 8, 16, 8},
               {.size = 52, .color = palette::INK, .alignment = TextAlign::MiddleLeft, .outline = 0});
}

// A section title in the player's language: its object's name is the text key.
void SectionTitle(Scene& scene, const char* key, GameObject* card, float y) {
  GameObject* title = UiElement(scene, key, card, {0.5f, 1.0f}, {880, 64}, {0, y});
  AddText(title, "", {.size = 42, .color = palette::INK, .alignment = TextAlign::MiddleLeft, .outline = 0});
}

Button* ActionButton(Scene& scene, const char* name, GameObject* card, glm::vec2 position, glm::vec2 size,
                     glm::vec4 color) {
  // Positions run from the middle of the card's top edge to the button's centre: y -860 with a
  // height of 150 covers 785 to 935 below the top. Captions are added by the callers through the
  // returned button's gameObject().
  GameObject* element = UiElement(scene, name, card, {0.5f, 1.0f}, size, position);
  AddRounded(element, color, 44);
  return element->AddComponent<Button>();
}

}  // namespace

UIEnclosManager* BuildEnclosPanel(Scene& scene, GameObject* canvas) {
  // The manager's object stays active so enclosures find it; only the card is shown and hidden.
  GameObject* root = UiStretched(scene, "UIEnclosManager", canvas);
  auto* ui = root->AddComponent<UIEnclosManager>();
  GameObject* panel = UiStretched(scene, "PanelEnclos", root);
  ui->panel = panel;

  // Anchor and pivot are both bottom centre, so the lower edge stays 60 above the screen's bottom
  // whatever the card's height. MarkLabelObstacles in hud.cpp looks for the name CardEnclos;
  // renamed here alone, the card would no longer be marked as an obstacle for world labels.
  GameObject* card = UiElement(scene, "CardEnclos", panel, {0.5f, 0.0f}, CARD_SIZE, {0, 60}, {0.5f, 0.0f});
  AddRounded(card, palette::CARD, 48)->blocksGestures = true;

  // Header: the species' picture and name, the close button.
  GameObject* header = UiElement(scene, "Header", card, {0.5f, 1.0f}, {CARD_SIZE.x, 170}, {0, -85});
  Flat(header, palette::TEAL, 48);
  GameObject* portrait = UiElement(scene, "ImageAnimal", header, {0.0f, 0.5f}, {140, 140}, {100, 0});
  Flat(portrait, palette::WHITE, 70);
  GameObject* portraitPicture = UiStretched(scene, "Picture", portrait, glm::vec4(12.0f));
  ui->animalImage = AddPicture(portraitPicture, Picture{});
  ui->animalImage->raycastTarget = false;
  // The insets keep a long name off its neighbours: the portrait ends 170 from the left edge, and
  // the close button begins 135 from the right.
  ui->animalNameText = Label(scene, "AnimalName", header, {190, 20, 150, 20},
                             {.size = 72, .alignment = TextAlign::MiddleLeft, .outline = 5, .minSize = 36});
  GameObject* close = UiElement(scene, "ButtonCloseEnclos", card, {1.0f, 1.0f}, {110, 110}, {-80, -85});
  AddRounded(close, palette::RED, 55);
  ui->closeButton = close->AddComponent<Button>();
  GameObject* closeIcon = UiStretched(scene, "Icon", close, glm::vec4(22.0f));
  AddPicture(closeIcon, Icon(PicturePainter::Icon::Close))->raycastTarget = false;

  // Figures: animals, food eaten per minute, gold per visitor.
  Image* animalIcon = nullptr;
  ui->numberOfAnimalsText = Chip(scene, "NumberOfAnimals", card, -315, -255, Picture{}, palette::WHITE, &animalIcon);
  ui->animalCountImage = animalIcon;
  Image* foodIcon = nullptr;
  ui->foodConsumptionText = Chip(scene, "FoodConsumption", card, 0, -255, Picture{}, palette::WHITE, &foodIcon);
  ui->foodImage = foodIcon;
  ui->incomePerPersonText =
      Chip(scene, "IncomePerPerson", card, 315, -255, Icon(PicturePainter::Icon::Coin), palette::WHITE);

  // The feeder: its fill bar with the food over it, its capacity and level, its upgrade.
  SectionTitle(scene, "TextFood", card, -355);
  GameObject* bar = UiElement(scene, "FoodBar", card, {0.5f, 1.0f}, {880, 96}, {0, -440});
  Flat(bar, BAR_BACK, 48);
  GameObject* fill = UiStretched(scene, "FoodFill", bar);
  ui->currentFoodFillBar = Flat(fill, palette::GREEN, 48);
  // The fill is as large as its track and is cut by fillAmount, not resized: 0 shows an empty bar,
  // 0.5 the half of it.
  ui->currentFoodFillBar->fillMethod = Image::FillMethod::Horizontal;
  ui->currentFoodFillBar->fillAmount = 0.0f;
  ui->currentFoodText = Label(scene, "CurrentFood", bar, {20, 4, 20, 4}, {.size = 52, .outline = 4});

  SectionTitle(scene, "TextUpgrades", card, -530);
  GameObject* capacity = UiElement(scene, "Capacity", card, {0.5f, 1.0f}, {420, 130}, {-230, -630});
  Flat(capacity, ROW, 30);
  // Capacity and level share the 130 high box: this line takes 60 to 122 above its bottom edge,
  // the level 8 to 60.
  ui->maxFoodCapacityText =
      Label(scene, "MaxFoodCapacity", capacity, {20, 60, 20, 8}, {.size = 46, .color = palette::INK, .outline = 0});
  ui->maxFoodLevelText =
      Label(scene, "MaxFoodLevel", capacity, {20, 8, 20, 70}, {.size = 40, .color = palette::TEAL, .outline = 0});
  ui->increaseMaxFoodButton =
      ActionButton(scene, "ButtonIncreaseMaxFood", card, {230, -630}, {420, 130}, palette::ORANGE);
  GameObject* upgrade = ui->increaseMaxFoodButton->gameObject();
  // The step is written out as fixed words, so a different upgrade step needs this caption changed
  // as well.
  Label(scene, "UpgradeAmount", upgrade, {20, 66, 20, 6}, {.size = 40, .outline = 3})->text = "+500 max";
  GameObject* priceCoin = UiElement(scene, "ImageCoin", upgrade, {0.0f, 0.0f}, {56, 56}, {60, 36});
  AddPicture(priceCoin, Icon(PicturePainter::Icon::Coin))->raycastTarget = false;
  ui->increaseMaxFoodUpgradePriceText =
      Label(scene, "UpgradePrice", upgrade, {96, 6, 20, 68}, {.size = 46, .outline = 4});

  // Actions: put a carried animal in, fill the feeder, collect the gold.
  SectionTitle(scene, "TextActions", card, -740);
  // Three buttons of 280 at x -310, 0 and 310 leave gaps of 30. The panel's action key in hud.cpp
  // tries them in another order: add, claim, then fill.
  ui->addAnimalButton = ActionButton(scene, "ButtonAddAnimal", card, {-310, -860}, {280, 150}, palette::BLUE);
  GameObject* add = ui->addAnimalButton->gameObject();
  Label(scene, "AddAnimal", add, {16, 10, 16, 10}, {.size = 60, .outline = 4})->text = "+1";
  ui->fillFoodButton = ActionButton(scene, "ButtonFillFood", card, {0, -860}, {280, 150}, palette::GREEN);
  Label(scene, "TextFill", ui->fillFoodButton->gameObject(), {16, 10, 16, 10}, {.size = 50, .outline = 4});
  ui->claimGoldButton = ActionButton(scene, "ButtonClaimGold", card, {310, -860}, {280, 150}, palette::SUN);
  GameObject* claim = ui->claimGoldButton->gameObject();
  Label(scene, "TextCollect", claim, {16, 70, 16, 8}, {.size = 42, .outline = 4});
  GameObject* claimCoin = UiElement(scene, "ImageCoin", claim, {0.0f, 0.0f}, {52, 52}, {52, 40});
  AddPicture(claimCoin, Icon(PicturePainter::Icon::Coin))->raycastTarget = false;
  ui->positionGoldImage = claimCoin;
  ui->currentGoldText = Label(scene, "CurrentGold", claim, {84, 8, 16, 74}, {.size = 44, .outline = 4});

  panel->SetActive(false);
  return ui;
}

}  // namespace lumora
