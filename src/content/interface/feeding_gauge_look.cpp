/*
 * Builds the gauge under a holder that stays active and carries the FeedingGauge component; only
 * the inner panel is hidden at the end. The component receives the panel, fill, instruction line
 * and food text, and drives them from there.
 */
#include "content/interface/feeding_gauge_look.h"

#include "content/interface/widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "zoo/feeding_gauge.h"

namespace lumora {

namespace {
constexpr glm::vec2 GAUGE_SIZE{760, 230};
constexpr glm::vec4 BAR_BACK{0.80f, 0.84f, 0.90f, 0.95f};
}  // namespace

FeedingGauge* BuildFeedingGauge(Scene& scene, GameObject* canvas) {
  GameObject* holder = UiStretched(scene, "FeedingGauge", canvas);
  auto* gauge = holder->AddComponent<FeedingGauge>();
  // The panel covers 215 to 445 below the screen's top: its centre at 330, plus and minus half of
  // 230.
  GameObject* panel = UiElement(scene, "Gauge", holder, {0.5f, 1.0f}, GAUGE_SIZE, {0, -330});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;

  GameObject* line = UiElement(scene, FeedingGauge::RUB_TO_FILL_KEY, panel, {0.5f, 1.0f}, {760, 100}, {0, -50});
  AddText(line, "", {.size = 54, .outline = 5});
  GameObject* bar = UiElement(scene, "Bar", panel, {0.5f, 0.0f}, {680, 86}, {0, 60});
  AddRounded(bar, BAR_BACK, 43)->raycastTarget = false;
  // Inset by 6 on each side, the fill is 74 high in the 86 high bar, so its radius of 37 keeps the
  // ends fully round.
  GameObject* fill = UiStretched(scene, "Fill", bar, glm::vec4(6.0f));
  Image* fillImage = AddRounded(fill, palette::GREEN, 37);
  fillImage->raycastTarget = false;
  fillImage->fillMethod = Image::FillMethod::Horizontal;
  fillImage->fillAmount = 0.0f;
  GameObject* amount = UiStretched(scene, "Food", bar, {20, 4, 20, 4});
  Text* food = AddText(amount, "", {.size = 46, .outline = 4});

  gauge->panel = panel;
  gauge->fillBar = fillImage;
  gauge->instruction = line;
  gauge->foodText = food;
  panel->SetActive(false);
  return gauge;
}

}  // namespace lumora
