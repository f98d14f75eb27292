#include "content/interface/collect_icon.h"

#include "content/interface/widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "ui/ui_animal_collect.h"

namespace lumora {
namespace {

constexpr float BADGE_SIZE = 76.0f;    // reference pixels
constexpr float PICTURE_SIZE = 56.0f;  // as large as a counter's picture
constexpr float SHADOW_SIZE = 100.0f;
constexpr glm::vec2 SHADOW_OFFSET{0.0f, -6.0f};

// A dark disc that fades out over its outer third.
Picture SoftShadow() {
  PicturePainter p(64, 64);
  p.FillCircle({32, 32}, 24, {0.05f, 0.10f, 0.20f, 0.35f}, 14.0f);
  return p.Commit("Interface/collect_shadow");
}

GameObject* MakeIcon(Scene& scene) {
  GameObject* icon = UiElement(scene, "AnimalCollectIcon", nullptr, {0.5f, 0.5f}, glm::vec2(BADGE_SIZE), {0, 0});
  GameObject* shadow = UiElement(scene, "Shadow", icon, {0.5f, 0.5f}, glm::vec2(SHADOW_SIZE), SHADOW_OFFSET);
  AddPicture(shadow, SoftShadow());
  GameObject* badge = UiStretched(scene, "Badge", icon);
  AddRounded(badge, palette::WHITE, BADGE_SIZE * 0.5f)->raycastTarget = false;
  GameObject* picture =
      UiElement(scene, UIAnimalCollect::PICTURE_NAME, icon, {0.5f, 0.5f}, glm::vec2(PICTURE_SIZE), {0, 0});
  AddPicture(picture, Picture());
  return icon;
}

}  // namespace

UIAnimalCollect* BuildAnimalCollect(Scene& scene, GameObject* canvas) {
  scene.BeginBuild();  // the icon is made when the component wakes, with its settings in place
  GameObject* holder = UiStretched(scene, "UIAnimalCollect", canvas);
  auto* collect = holder->AddComponent<UIAnimalCollect>();
  collect->iconTemplate = [](Scene& s) { return MakeIcon(s); };
  collect->minAnimDuration = 0.5f;
  collect->maxAnimDuration = 0.8f;
  collect->easeType = Ease::OutCubic;
  collect->spread = 60.0f;
  scene.EndBuild();
  return collect;
}

}  // namespace lumora
