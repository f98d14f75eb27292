/*
 * Draws a sky, sea and island from flat shapes, then a progress bar with its text, all under the
 * root object passed in. Pieces are placed by a fraction of their parent plus an offset, so they
 * keep their places as the screen's shape changes. Nothing is remembered here: the text and the
 * bar's RectTransform go back to the caller, and progress is shown by changing those two.
 */
#include "content/interface/loading_screen_look.h"

#include <tuple>

#include "content/interface/widgets.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumora {

namespace {
// Higher than the privacy screen's 60, so loading covers that screen too.
constexpr int LOADING_SORTING_ORDER = 100;
constexpr float BAR_INSET = 3.0f;
// The frame is as wide as the bar's travel, so 100 % (inset -3) fills it edge to edge.
constexpr float FRAME_WIDTH = -LoadingScreenManager::BAR_OFFSET_AT_ZERO + 2.0f * BAR_INSET;
}  // namespace

LoadingScreenLook BuildLoadingScreenLook(Scene& scene, GameObject* screen) {
  scene.BeginBuild();
  UiCanvas(scene, screen->name, LOADING_SORTING_ORDER, screen);

  GameObject* sky = UiStretched(scene, "Sky", screen);
  sky->AddComponent<Image>(palette::SKY)->blocksGestures = true;  // the game under it takes no touch
  GameObject* sun = UiElement(scene, "Sun", screen, {0.78f, 0.84f}, {240, 240}, {0, 0});
  AddRounded(sun, palette::SUN, 120)->raycastTarget = false;
  GameObject* sea = UiStretched(scene, "Sea", screen);
  // UiStretched fills the parent, so the anchors are pulled in to the lowest 36 % of the screen.
  // The island is anchored at the same 0.36 to straddle the waterline; change both together.
  auto* seaRect = sea->GetComponent<RectTransform>();
  seaRect->anchorMin = {0.0f, 0.0f};
  seaRect->anchorMax = {1.0f, 0.36f};
  sea->AddComponent<Image>(palette::SEA);
  GameObject* island = UiElement(scene, "Island", screen, {0.5f, 0.36f}, {760, 140}, {0, 0});
  AddRounded(island, palette::SAND, 70)->raycastTarget = false;
  // Offsets count from the island's top edge: the trunk spans 80 - 95 = -15 to 175, so its foot is
  // sunk in the sand, and the crown, from 135 to 225, hides its top.
  GameObject* trunk = UiElement(scene, "PalmTrunk", island, {0.5f, 1.0f}, {30, 190}, {-170, 80});
  AddRounded(trunk, {0.62f, 0.42f, 0.25f, 1.0f}, 15)->raycastTarget = false;
  GameObject* crown = UiElement(scene, "PalmCrown", island, {0.5f, 1.0f}, {230, 90}, {-170, 180});
  AddRounded(crown, palette::GREEN, 45)->raycastTarget = false;
  GameObject* bush = UiElement(scene, "Bush", island, {0.5f, 1.0f}, {150, 90}, {170, 10});
  AddRounded(bush, {0.30f, 0.72f, 0.36f, 1.0f}, 45)->raycastTarget = false;
  for (auto [name, anchor, width] : {std::tuple{"Cloud", glm::vec2{0.25f, 0.86f}, 300.0f},
                                     std::tuple{"CloudSmall", glm::vec2{0.6f, 0.77f}, 200.0f}}) {
    // The radius is half the height, which gives round ends: a width of 300 makes a cloud 96 high
    // with radius 48.
    GameObject* cloud = UiElement(scene, name, screen, anchor, {width, width * 0.32f}, {0, 0});
    AddRounded(cloud, {1.0f, 1.0f, 1.0f, 0.9f}, width * 0.16f)->raycastTarget = false;
  }

  GameObject* title = UiElement(scene, "Title", screen, {0.5f, 0.66f}, {960, 240}, {0, 0});
  AddText(title, "Lumora", {.size = 170, .outline = 10, .minSize = 120});

  GameObject* frame = UiElement(scene, "LoadingBarFrame", screen, {0.5f, 0.2f}, {FRAME_WIDTH, 64}, {0, 0});
  AddRounded(frame, {0.05f, 0.20f, 0.35f, 0.45f}, 32)->raycastTarget = false;
  GameObject* bar = scene.Create("LoadingBar", frame);
  auto* barRect = bar->AddComponent<RectTransform>();
  // Anchored to the whole frame, the bar gets its size from the insets alone. With -560 at zero
  // the frame is 566 wide, and the bar goes from 3 wide to 560 at an inset of -3.
  barRect->anchorMin = {0.0f, 0.0f};
  barRect->anchorMax = {1.0f, 1.0f};
  barRect->offsetMin = {BAR_INSET, BAR_INSET};
  barRect->offsetMax = {LoadingScreenManager::BAR_OFFSET_AT_ZERO, -BAR_INSET};
  AddRounded(bar, palette::ORANGE, 29)->raycastTarget = false;

  GameObject* text = UiElement(scene, "LoadingText", screen, {0.5f, 0.2f}, {700, 90}, {0, 90});
  Text* loadingText = AddText(text, "Loading...0%", {.size = 52, .outline = 5});
  scene.EndBuild();
  return {loadingText, barRect};
}

}  // namespace lumora
