#pragma once
// The money table beside an enclosure: its gold pile shown as bills, collected bill by bill
// while the keeper stands on it. Also the flying bill, the keeper's payment bills and the
// generic pick-up, which share its look and timing.
#include <glm/glm.hpp>
#include <vector>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace lumora {

class Enclos;
class GameObject;
class InventoryManager;

class MoneyTable : public Component {
 public:
  static constexpr float COLLECT_DELAY = 0.033f;
  static constexpr float HAPTIC_DELAY = 0.25f;
  static constexpr float SOUND_DELAY = 2.0f;

  // Set in the scene.
  Ref<GameObject> BillsHolder;  // its children are the bills, child 0 at the bottom
  Template flyingBillTemplate;  // carries MoneyInstance

  std::vector<Ref<GameObject>> bills;
  Ref<Enclos> enclosure;
  Ref<GameObject> player;
  bool playerCollecting = false;
  float lastCollect = -1.0f;
  float lastSound = -1.0f;
  float lastHaptic = -1.0f;
  int goldAmmountToClaim = 0;

  void Init(Enclos* owner);
  void UpdateBills();
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  int VisibleBillCount() const;

 private:
  void ShowBills();
  GameObject* TopBill() const;
};

// A bill flying to where the keeper stood; it slows as it nears and is gone on arrival.
class MoneyInstance : public Component {
 public:
  static constexpr float MIN_DISTANCE_FACTOR = 0.2f;
  static constexpr float SPEED = 3.0f;
  static constexpr float ARRIVAL_DISTANCE = 0.4f;

  glm::vec3 destination{0.0f};
  void Update() override;
};

// On the keeper: the bills that fly from the keeper to a pad being paid.
class PlayerMoneyInstantiator : public Component {
 public:
  static Ref<PlayerMoneyInstantiator> instance;
  static void ResetStatics() { instance.Reset(); }

  Template moneyTemplate;  // set in the scene
  float lastMoneyInstatiation = -1.0f;
  float delayBetweenMoneyInstatiations = 0.15f;

  void Awake() override;
  void InstantiateMoney(glm::vec3 destination);
};

// Adds a fixed amount of a resource when the keeper touches it, then goes.
class Collectible : public Component {
 public:
  ResourceType resourceType = ResourceType::GOLD;
  int ammount = 0;
  static Ref<InventoryManager> inventoryManager;
  static void ResetStatics() { inventoryManager.Reset(); }

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

namespace money {
// A small bill: a flat green slab with a paler band, lying flat.
GameObject* MakeBill(Scene& scene, GameObject* parent = nullptr);
// A bill that flies (MoneyInstance), for flyingBillTemplate and moneyTemplate.
GameObject* MakeFlyingBill(Scene& scene);
// count bills stacked in a tidy pile under holder, bottom first.
void BuildBillPile(Scene& scene, GameObject* holder, int count);
}  // namespace money

}  // namespace lumora
