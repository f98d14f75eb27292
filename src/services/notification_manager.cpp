#include "services/notification_manager.h"

namespace lumora {

Ref<NotificationManager> NotificationManager::instance;

void NotificationManager::Awake() { instance = this; }
void NotificationManager::Init() { ++initCount; }
void NotificationManager::CancelNotification() { ++cancelCount; }
void NotificationManager::SendFoodNotification() { ++sendFoodCount; }
void NotificationManager::RequestNotificationsConsent() { ++consentRequestCount; }

}  // namespace lumora
