#include "content/interface/cross_promo_card.h"

#include "content/interface/widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/outside/outside_services.h"
#include "platform/outside/ov_cross_promo.h"
#include "platform/outside/ov_views.h"
#include "ui/world_label_fade.h"

namespace lumora {

namespace {
constexpr int CROSS_PROMO_SORTING_ORDER = 5;  // under the HUD, whose panels cover it

void OpenPromotedGame() {
  Browser& browser = BrowserService();
  browser.OpenURL(browser.pages().crossPromotion);
}
}  // namespace

OvCrossPromo* BuildCrossPromo(Scene& scene) {
  scene.BeginBuild();
  GameObject* root = UiCanvas(scene, "OvCrossPromo", CROSS_PROMO_SORTING_ORDER);
  // Small, under the settings button at the top right: clear of the keeper and the elephants'
  // pen in the first view.
  GameObject* card = UiElement(scene, "Card", root, {1.0f, 1.0f}, {210, 260}, {-125, -445});
  AddRounded(card, palette::CARD, 34);
  card->AddComponent<HudObstacle>();  // no pad's price draws over the card
  card->AddComponent<OvButton>()->onClick.Add(OpenPromotedGame);

  GameObject* picture = UiElement(scene, "Picture", card, {0.5f, 1.0f}, {160, 104}, {0, -66});
  AddRounded(picture, palette::TEAL, 28)->raycastTarget = false;
  GameObject* icon = UiStretched(scene, "Icon", picture, {34, 8, 34, 8});
  AddPicture(icon, Icon(PicturePainter::Icon::Star));
  GameObject* title = UiElement(scene, "TextMoreGames", card, {0.5f, 1.0f}, {196, 56}, {0, -152});
  AddText(title, "", {.size = 30, .color = palette::INK, .outline = 0});

  GameObject* play = UiElement(scene, "ButtonPlay", card, {0.5f, 0.0f}, {176, 60}, {0, 42});
  AddRounded(play, palette::GREEN, 30);
  play->AddComponent<OvButton>()->onClick.Add(OpenPromotedGame);
  GameObject* label = UiStretched(scene, "TextPlay", play, {10, 4, 10, 4});
  AddText(label, "", {.size = 32, .outline = 4});

  auto* view = root->AddComponent<OvCrossPromo>();
  root->SetActive(false);
  scene.EndBuild();
  return view;
}

}  // namespace lumora
