#include "core/reset_statics.h"

#include "core/ab_testing.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "core/sdk_initializer.h"
#include "localization/i18n.h"
#include "monetization/ads_manager.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"
#include "platform/outside/coin_fly.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "services/enclosure_time_tools.h"
#include "services/notification_manager.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"
#include "ui/background_music.h"
#include "ui/ui_manager.h"
#include "world/world_manager.h"
#include "zoo/money_table.h"

namespace lumora {

void ResetStatics() {
  GameManager::ResetStatics();
  LoadingScreenManager::ResetStatics();
  SDKInitializer::ResetStatics();
  ABTesting::ResetStatics();
  InventoryManager::ResetStatics();
  WorldManager::ResetStatics();
  AudioManager::ResetStatics();
  BackgroundMusic::ResetStatics();
  AdsManager::ResetStatics();
  NotificationManager::ResetStatics();
  EnclosureTimeTools::ResetStatics();
  OnboardingManager::ResetStatics();
  PlayerMover::ResetStatics();
  PlayerManager::ResetStatics();
  I18N::ResetStatics();
  UIManager::ResetStatics();
  CoinFly::ResetStatics();
  PlayerMoneyInstantiator::ResetStatics();
  Collectible::ResetStatics();
  RegisterGameNames();
  ResetLogOnce();
}

}  // namespace lumora
