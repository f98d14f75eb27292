#pragma once
// The keeper's side of the body animation: the victory cheer, which holds the keeper still
// for as long as it plays.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Animator;
class PlayerManager;

class PlayerAnimator : public Component {
 public:
  static constexpr float VICTORY_ANIMATION_DURATION = 1.7f;

  Ref<Animator> animator;
  Ref<PlayerManager> playerManager;

  void Init(PlayerManager* manager);
  // Locks the keeper, cheers for 1.7 s / "VictorySpeed", then releases it.
  void Victory();

 private:
  Routine VictoryRoutine();
};

}  // namespace lumora
