/*
 * Drives the loading bar by elapsed time, not by real loading progress. HideLoadingScreen claims
 * the shared instance and starts Fill, which advances the bar each frame, fires onLoadingFinished,
 * and only then sets loaded and switches the object off.
 */
#include "core/loading_screen_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/shared_state.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumora {

Ref<LoadingScreenManager> LoadingScreenManager::instance;
[[maybe_unused]] const bool loadingScreenManagerResets = SharedState::Register(&LoadingScreenManager::ResetStatics);
bool LoadingScreenManager::loaded = false;
Event<> LoadingScreenManager::onLoadingFinished;

void LoadingScreenManager::ResetStatics() {
  instance.Reset();
  loaded = false;
  onLoadingFinished.RemoveAll();
}

void LoadingScreenManager::Awake() {
  // The instance is claimed in HideLoadingScreen, so the first screen passes this test and a later
  // scene's copy removes itself.
  if (instance && instance.Get() != this) {
    Destroy(gameObject());
    return;
  }
  ShowPercentage(0);
}

void LoadingScreenManager::HideLoadingScreen() {
  if (!instance) {
    instance = this;
    DontDestroyOnLoad(gameObject());
  }
  StartRoutine(Fill());
}

bool LoadingScreenManager::isShown() const {
  return gameObject()->activeInHierarchy() && !gameObject()->destroyPending();
}

void LoadingScreenManager::ShowPercentage(int percentage) {
  percentage_ = percentage;
  // The bar's right offset runs from -560 at 0% to -3 at 100% (5.57 * 100 - 560).
  if (loadingText) loadingText->text = fmt::format("Loading...{}%", percentage);
  if (loadingBar)
    loadingBar->offsetMax.x = BAR_OFFSET_PER_PERCENT * static_cast<float>(percentage) + BAR_OFFSET_AT_ZERO;
}

Routine LoadingScreenManager::Fill() {
  int percentage = 0;
  double elapsed = 0;
  ShowPercentage(percentage);
  while (percentage < 100) {
    co_await EndOfFrame();
    elapsed += Time::deltaTime();
    // Rounded up, so 1.5 s shows 50% and 0.016 s already shows 1%; the cap absorbs the last
    // frame's overshoot.
    percentage = std::min(100, static_cast<int>(std::ceil(elapsed / LOADING_DURATION * 100.0)));
    ShowPercentage(percentage);
  }
  co_await NextFrame();
  onLoadingFinished.Fire();
  // Listeners of onLoadingFinished run while loaded is still false and the screen still shows.
  co_await NextFrame();
  co_await EndOfFrame();
  loaded = true;
  gameObject()->SetActive(false);  // stops this routine too; it ends right here
}

}  // namespace lumora
