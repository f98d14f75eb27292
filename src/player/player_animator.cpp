/*
 * Plays the victory cheer by locking the keeper, waiting out the clip and then putting the phase
 * back to normal through the PlayerManager given to Init.
 */
#include "player/player_animator.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "player/player_manager.h"

namespace lumora {

void PlayerAnimator::Init(PlayerManager* manager) {
  animator = GetComponentInChildren<Animator>(true);
  playerManager = manager;
}

void PlayerAnimator::Victory() {
  if (playerManager) playerManager->LockMovement();
  StartRoutine(VictoryRoutine());
}

Routine PlayerAnimator::VictoryRoutine() {
  float victorySpeed = 1.0f;
  if (animator) {
    animator->SetTrigger("Victory");
    victorySpeed = animator->GetFloat("VictorySpeed");
  }
  // Guards the division below; a speed of 2 would wait 1.7 / 2 = 0.85 seconds.
  if (victorySpeed <= 0.0f) victorySpeed = 1.0f;
  co_await WaitForSeconds(VICTORY_ANIMATION_DURATION / victorySpeed);
  if (playerManager) playerManager->ResetGamePhase();
}

}  // namespace lumora
