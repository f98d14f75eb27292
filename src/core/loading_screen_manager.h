#pragma once
// The loading screen of the first zoo load of a run: a three-second bar, then it hides itself
// and survives later loads (a later scene's own loading screen removes itself).
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace lumora {

class Text;
class RectTransform;

class LoadingScreenManager : public Component {
 public:
  static constexpr double LOADING_DURATION = 3.0;
  static constexpr float BAR_OFFSET_PER_PERCENT = 5.57f;
  static constexpr float BAR_OFFSET_AT_ZERO = -560.0f;

  static Ref<LoadingScreenManager> instance;
  static bool loaded;
  static Event<> onLoadingFinished;
  static void ResetStatics();

  Ref<Text> loadingText;
  Ref<RectTransform> loadingBar;

  void Awake() override;
  void HideLoadingScreen();
  bool isShown() const;
  int shownPercentage() const { return percentage_; }

 private:
  Routine Fill();
  void ShowPercentage(int percentage);
  int percentage_ = 0;
};

}  // namespace lumora
