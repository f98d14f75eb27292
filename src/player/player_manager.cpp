#include "player/player_manager.h"

#include "ui/audio_manager.h"

#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/shared_state.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "player/player_animator.h"
#include "player/player_hunting_manager.h"
#include "player/player_mover.h"
#include "tutorial/onboarding_manager.h"
#include "ui/ui_animal_collect.h"
#include "ui/ui_manager.h"

namespace lumora {

Ref<InventoryManager> PlayerManager::inventoryManager;
[[maybe_unused]] const bool playerManagerResets = SharedState::Register(&PlayerManager::ResetStatics);

void PlayerManager::Start() { StartRoutine(Init()); }

Routine PlayerManager::Init() {
  // 1. The scene's conductor first brings everything else up.
  if (!gameManager) gameManager = FindObjectOfType<GameManager>();
  co_await WaitUntil([this] {
    if (!gameManager) gameManager = FindObjectOfType<GameManager>();
    return gameManager && gameManager->isReady;
  });
  if (!uiManager) uiManager = gameManager->getUiManager();

  // 2. What the keeper works with.
  inventoryManager = FindObjectOfType<InventoryManager>();
  playerMover = GetComponent<PlayerMover>();
  playerAnimator = GetComponent<PlayerAnimator>();
  if (!playerHuntingManager) playerHuntingManager = GetComponent<PlayerHuntingManager>();
  gamePhase = GamePhase::NORMAL;
  // The looks component is taken here once it joins.
  uIAnimalCollect = FindObjectOfType<UIAnimalCollect>(true);
  initialized = true;

  // 3. Start-up of the parts, in order.
  if (playerMover) playerMover->Init();
  // The looks component's Init runs here, between the mover and the animator.
  if (playerAnimator) playerAnimator->Init(this);
}

void PlayerManager::Update() {
  if (!initialized) return;
  switch (gamePhase) {
    case GamePhase::NORMAL:
      if (playerMover) playerMover->Move();
      break;
    case GamePhase::HUNTING:
      if (playerHuntingManager) playerHuntingManager->ManageHunting();
      break;
    case GamePhase::END_HUNTING:
      // The hunt ends a second time on this tick (the camera's return runs twice as fast);
      // the keeper does not walk on it.
      if (playerHuntingManager) playerHuntingManager->EndHunting();
      gamePhase = GamePhase::NORMAL;
      break;
    case GamePhase::LOCKED: break;
  }
}

void PlayerManager::StartHuntingPhase(AIAnimal* target) {
  if (playerHuntingManager) playerHuntingManager->StartHunting(target);
  gamePhase = GamePhase::HUNTING;
}

void PlayerManager::EndHuntingPhase() {
  if (playerHuntingManager) playerHuntingManager->EndHunting();
  gamePhase = GamePhase::END_HUNTING;
}

void PlayerManager::LockMovement() {
  gamePhase = GamePhase::LOCKED;
  if (PlayerMover* mover = playerMover ? playerMover.Get() : GetComponent<PlayerMover>())
    mover->ResetAnimationVelocity();
}

void PlayerManager::ResetGamePhase() { gamePhase = GamePhase::NORMAL; }

void PlayerManager::ActivateSpeedBonus() {
  if (PlayerMover* mover = playerMover ? playerMover.Get() : GetComponent<PlayerMover>()) mover->ActivateSpeedBonus();
}

void PlayerManager::SetBodyRenderersEnabled(bool enabled) {
  if (!playerMesh) return;
  for (Renderer* r : playerMesh->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(enabled);
}

void PlayerManager::HidePlayer() {
  SetBodyRenderersEnabled(false);
  if (sniperRifle) sniperRifle->SetActive(false);
  // The looks component hides every accessory here once it joins.
}

void PlayerManager::ShowPlayer() {
  SetBodyRenderersEnabled(true);
  if (sniperRifle) sniperRifle->SetActive(true);
}

void PlayerManager::Respawn(glm::vec3 position) { StartRoutine(RespawnRoutine(position)); }

Routine PlayerManager::RespawnRoutine(glm::vec3 position) {
  gamePhase = GamePhase::LOCKED;
  transform().SetPosition(position);
  co_await EndOfFrame();
  gamePhase = GamePhase::NORMAL;
}

void PlayerManager::CatchAnimal(ResourceType species, glm::vec3 animalPosition) {
  if (inventoryManager) inventoryManager->GainResource(1, species);
  if (playerAnimator) playerAnimator->Victory();
  if (AudioManager::instance) AudioManager::instance->Play(COLLECT_SOUND);
  StartRoutine(PlayAnimalCollectAnimation(species, animalPosition));
  if (species == ResourceType::ELEPHANT)
    if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
      onboarding->CompleteTakeElephant();
      onboarding->ActivateReachHelicopterSavana();
    }
}

// Once the frame that added the animal is over, its picture flies from just above where it
// stood to its counter in the HUD.
Routine PlayerManager::PlayAnimalCollectAnimation(ResourceType species, glm::vec3 animalPosition) {
  co_await EndOfFrame();
  if (!uIAnimalCollect) co_return;
  uIAnimalCollect->SetSprite(InventoryManager::GetAnimalTypeSprite(species));
  uIAnimalCollect->SetTargetPosition(uiManager ? uiManager->GetAnimalPositionInInventory(species) : glm::vec3(0.0f));
  if (Camera* camera = Camera::main())
    uIAnimalCollect->AnimateUIAnimals(camera->WorldToScreenPoint(animalPosition + glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace lumora
