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
  GameObject* card = UiElement(scene, "Card", root, {1.0f, 0.5f}, {250, 340}, {-150, 110});
  AddRounded(card, palette::CARD, 34);
  card->AddComponent<HudObstacle>();  // no pad's price draws over the card
  card->AddComponent<OvButton>()->onClick.Add(OpenPromotedGame);

  GameObject* picture = UiElement(scene, "Picture", card, {0.5f, 1.0f}, {190, 150}, {0, -98});
  AddRounded(picture, palette::TEAL, 28)->raycastTarget = false;
  GameObject* icon = UiStretched(scene, "Icon", picture, {30, 10, 30, 10});
  AddPicture(icon, Icon(PicturePainter::Icon::Star));
  GameObject* title = UiElement(scene, "TextMoreGames", card, {0.5f, 1.0f}, {230, 70}, {0, -214});
  AddText(title, "", {.size = 34, .color = palette::INK, .outline = 0});

  GameObject* play = UiElement(scene, "ButtonPlay", card, {0.5f, 0.0f}, {200, 72}, {0, 52});
  AddRounded(play, palette::GREEN, 36);
  play->AddComponent<OvButton>()->onClick.Add(OpenPromotedGame);
  GameObject* label = UiStretched(scene, "TextPlay", play, {10, 4, 10, 4});
  AddText(label, "", {.size = 38, .outline = 4});

  auto* view = root->AddComponent<OvCrossPromo>();
  root->SetActive(false);
  scene.EndBuild();
  return view;
}

}  // namespace lumora
