#pragma once
// The keeper's phase machine: start-up once the scene is ready, then each frame tick hands
// the keeper to the drag control, the hunt, or nothing. Other parts of the game lock and
// release the keeper only through these operations.
#include <glm/glm.hpp>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "player/game_phase.h"

namespace lumora {

class AIAnimal;
class GameManager;
class GameObject;
class InventoryManager;
class PlayerAnimator;
class PlayerHuntingManager;
class PlayerMover;
class UIAnimalCollect;
class UIManager;

class PlayerManager : public Component {
 public:
  // Shared by every keeper instance.
  static Ref<InventoryManager> inventoryManager;
  static void ResetStatics() { inventoryManager.Reset(); }

  // Set in the scene.
  Ref<GameManager> gameManager;
  Ref<UIManager> uiManager;
  Ref<GameObject> playerMesh;   // the body whose renderers HidePlayer switches off
  Ref<GameObject> sniperRifle;  // hunting biomes only
  Ref<PlayerHuntingManager> playerHuntingManager;

  Ref<PlayerMover> playerMover;
  Ref<PlayerAnimator> playerAnimator;
  Ref<UIAnimalCollect> uIAnimalCollect;  // the scene's collect animation, if it has one
  GamePhase gamePhase = GamePhase::NORMAL;
  bool initialized = false;

  void Start() override;
  void Update() override;

  void StartHuntingPhase(AIAnimal* target);
  void EndHuntingPhase();
  void LockMovement();
  void ResetGamePhase();
  void ActivateSpeedBonus();
  void HidePlayer();
  void ShowPlayer();
  GamePhase GetGamePhase() const { return gamePhase; }
  void Respawn(glm::vec3 position);
  // The keeper's side of collecting a stunned animal of this species standing at this place:
  // one more of it in the inventory, the victory cheer and its picture flying to its counter.
  // The wild animal calls it once.
  void CatchAnimal(ResourceType species, glm::vec3 animalPosition);
  static constexpr const char* COLLECT_SOUND = "Collect";

 private:
  Routine Init();
  Routine RespawnRoutine(glm::vec3 position);
  Routine PlayAnimalCollectAnimation(ResourceType species, glm::vec3 animalPosition);
  void SetBodyRenderersEnabled(bool enabled);
};

}  // namespace lumora
