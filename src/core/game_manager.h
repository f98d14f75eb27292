#pragma once
// The conductor of every scene: brings the subsystems up in order, then raises isReady;
// handles focus loss and return, scene changes and the offline time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class UIManager;
class UIMonetizationManager;
class NotificationManager;
class ApplicationReviewManager;
class InventoryManager;
class LoadingScreenManager;
class OvCrossPromo;
class Enclos;

class GameManager : public Component {
 public:
  // The local date-time the zoo was last left, as clock ticks in decimal; a date before
  // 2020-01-01 or one that is not a number reads as none.
  static constexpr const char* LAST_DATE_PPREF = "LAST_DATE";
  static constexpr int64_t EARLIEST_LEAVE_DATE_TICKS = 637'134'336'000'000'000;
  static constexpr int DEBUG_GOLD = 1000000;
  static constexpr float WELCOME_BACK_BONUS = 0.25f;

  // Set in the scene.
  Ref<UIManager> uIManager;
  Ref<UIMonetizationManager> uIMonetizationManager;
  Ref<NotificationManager> notificationManager;
  Ref<ApplicationReviewManager> applicationReviewManager;
  Ref<InventoryManager> inventoryManager;
  Ref<LoadingScreenManager> loadingScreenManager;
  Ref<OvCrossPromo> ovCrossPromo;

  bool isReady = false;
  // True from a scene change until the application next loses focus.
  static bool wasPlayerConnected;
  // The application lost focus since the zoo was last left, or the run began away from the
  // zoo: its stored leave date then reaches back past time outside the game, which earns only
  // the offline rate even when the zoo is entered from a hunting scene.
  static bool focusLostSinceZooLeft;
  static void ResetStatics() {
    wasPlayerConnected = false;
    focusLostSinceZooLeft = true;
  }

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  void LoadScene(int sceneIndex);
  void PersistStatsForOfflineIncome();
  void PersistDateForProgression();
  void PersistEnclosStats();
  // Seconds since the stored leave date; 0 without one, and never negative.
  static float GetOfflineElapsedTime();
  static std::optional<int64_t> StoredLeaveDate();
  UIManager* getUiManager() const;

 private:
  Routine Init();
  Routine ShowWelcomeBackPopup();
  Routine ShowCrossPromote();
  void LeaveApplication();
  void ResumeApplication();
  void ClaimAllGold(int ammount);

  std::vector<Ref<Enclos>> welcomeBackEnclos_;
};

}  // namespace lumora
