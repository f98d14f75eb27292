/*
 * Makes the component reachable through a static instance, set in Awake, where a later copy
 * replaces an earlier one; the other methods here only count their calls.
 */
#include "services/notification_manager.h"
#include "platform/engine/shared_state.h"

namespace lumora {

Ref<NotificationManager> NotificationManager::instance;
[[maybe_unused]] const bool notificationManagerResets = SharedState::Register(&NotificationManager::ResetStatics);

void NotificationManager::Awake() { instance = this; }
void NotificationManager::Init() { ++initCount; }
void NotificationManager::CancelNotification() { ++cancelCount; }
void NotificationManager::SendFoodNotification() { ++sendFoodCount; }
void NotificationManager::RequestNotificationsConsent() { ++consentRequestCount; }

}  // namespace lumora
