#pragma once
// Local notifications: what the start-up and the focus handlers call.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class NotificationManager : public Component {
 public:
  static Ref<NotificationManager> instance;
  static void ResetStatics() { instance.Reset(); }

  void Awake() override;
  void Init();
  void CancelNotification();
  void SendFoodNotification();
  void RequestNotificationsConsent();

  int initCount = 0;
  int cancelCount = 0;
  int sendFoodCount = 0;
  int consentRequestCount = 0;
};

}  // namespace lumora
