#pragma once
// A purchase pad: the keeper stands on it and gold flows into it frame by frame until its
// price is paid; then its floor (and, on an enclosure pad, the enclosure) appears for good.
// Which pads are offered depends on where the keeper can walk.
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;
class InventoryManager;
class Text;

enum class PLATFORM_TYPE { DEFAULT = 0, ENCLOSURE = 1, DECORATION = 2 };
const char* NameOf(PLATFORM_TYPE type);

class Platform : public Component {
 public:
  static constexpr glm::vec3 COST_CENTER{0.0f};
  static constexpr float COST_STEP = 12.0f;
  static constexpr float SCALE_FACTOR = 0.055f;
  static constexpr float POW_EXPOSANT = 10.5f;
  static constexpr int NOTABLE_COST_FACTOR = 5;
  static constexpr int COST_ROUNDER = 10;
  static constexpr float PAYMENT_PERCENTAGE_PER_TICK = 1.5f;
  // The stored key is the pad's id: -1 once bought, else what was paid so far (0 up to the
  // price; anything else reads as nothing paid, or as the price when above it).
  static constexpr int UNLOCKED_PPREF_CODE = -1;
  static constexpr glm::vec3 relativeCenterPosition{1.0f, 0.0f, 0.0f};
  static constexpr float CHECK_DISTANCE = 4.5f;
  static constexpr glm::vec3 PLATFORM_LOCAL_CENTER{1.0f, 0.47f, 0.0f};
  static const std::array<glm::vec3, 8> raycastOrigins;
  static constexpr float SHORT_LOCK_SECONDS = 0.5f;
  static constexpr float WALKABLE_SEARCH_DISTANCE = 100.0f;
  static constexpr float SAME_POSITION_TOLERANCE = 0.00001f;
  // Walking onto a pad with no gold left to pay: a soft refusal, and the price shakes and
  // flushes red for a moment.
  static constexpr const char* REFUSE_SOUND = "Refuse";
  static constexpr float REFUSAL_SECONDS = 0.45f;
  static constexpr float REFUSAL_SHAKE = 0.18f;  // world units, at its strongest
  static constexpr float REFUSAL_SHAKES = 5.0f;  // back-and-forths over the refusal
  static constexpr glm::vec4 REFUSAL_RED{0.95f, 0.25f, 0.25f, 1.0f};

  // The price for a distance from the cost centre; the raw figure is clamped to the int range
  // before it is converted.
  static int ComputeCost(float distance, PLATFORM_TYPE type);

  // Set in the scene.
  int initialCost = 0;
  bool forcedPrice = false;
  PLATFORM_TYPE platformType = PLATFORM_TYPE::DEFAULT;
  bool defaultActive = false;
  Ref<GameObject> floor;         // its "Placeholder" child shows while for sale; the rest once bought
  Ref<GameObject> canvas;        // the price display
  Ref<GameObject> lockerCanvas;  // enclosure pads that cannot be paid yet

  Event<Platform*> onPlatformBought;

  void InitPlatform();
  void CheckReachable();
  void CheatBuy();
  bool IsReachable() const;
  bool CheckIfUnlockableCanBeBought() const;
  void DefineCost();

  // The key of its payment: computed once, from the pad's resting position.
  std::string GetUniqueId();

  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  int currentUserPayment = 0;
  bool isInitialized = false;
  bool isPaying = false;
  bool unlocked = false;
  Ref<InventoryManager> inventoryManager;
  Ref<Text> priceText;
  Ref<GameObject> placeHolderObject;
  Ref<GameObject> waypoint;

 private:
  bool IsSampleWalkable(int direction) const;
  int ReadStoredPayment();
  void ShowRemainingPrice();
  void StorePayment();
  void Buy();
  void ActivatePlatform();
  void ShowFloor();
  Routine ShortLock();
  Routine SendEnclosureLevelCompletedEvent(ResourceType species);
  void Refuse();
  Routine RefusalShake();
  void RestorePriceDisplay();
  RoutineId refusal_{};
  bool priceRestKnown_ = false;  // the display's place and colour at rest, taken once
  glm::vec3 priceRest_{0.0f};
  glm::vec4 priceColour_{1.0f};

  std::string uniqueId_;
};

}  // namespace lumora
