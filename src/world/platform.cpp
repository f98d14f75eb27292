/*
 * Runs a purchase pad from its stored state to the bought floor. InitPlatform must come first: it
 * sets the price, reads back the payment and either activates the pad or hides it until
 * CheckReachable finds walkable ground beside it. The trigger callbacks then switch isPaying, and
 * Update moves gold each frame until the price is met and Buy takes over. The settings entry under
 * the pad's id carries progress between sessions, and the unlocked flag shuts the trigger and
 * reachability paths once the pad is owned.
 */
#include "world/platform.h"
#include "core/game_names.h"

#include "zoo/money_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/inventory_manager.h"
#include "core/unique_id.h"
#include "platform/animation/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/outside/analytics.h"
#include "platform/outside/orvane_kit.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "services/ga_events.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {

namespace {
constexpr glm::vec3 BACK{0, 0, -1}, LEFT{-1, 0, 0}, FORWARD{0, 0, 1}, RIGHT{1, 0, 0};
constexpr int LEVEL_OFFSET = 18;
// The largest float below 2^31: anything above would not fit an int.
constexpr float MAX_INT_AS_FLOAT = 2147483520.0f;
}  // namespace

// The order matters: IsReachable reads only the first four, the straight sides. The diagonals are
// plain sums, not unit vectors, so with the sides they form a square around the pad's centre.
const std::array<glm::vec3, 8> Platform::raycastOrigins{BACK,        LEFT,           FORWARD,         RIGHT,
                                                        BACK + LEFT, FORWARD + LEFT, FORWARD + RIGHT, BACK + RIGHT};

const char* NameOf(PLATFORM_TYPE type) {
  switch (type) {
    case PLATFORM_TYPE::DEFAULT: return "DEFAULT";
    case PLATFORM_TYPE::ENCLOSURE: return "ENCLOSURE";
    case PLATFORM_TYPE::DECORATION: return "DECORATION";
  }
  return "DEFAULT";
}

// Distance 20 gives 240 plus 1.1 to the power 10.5, about 2.72, so 242.72 in all. A decoration
// costs 240. An enclosure is multiplied by 5 before rounding, 1213.6, and costs 1210. Rounding
// goes down, so a raw price below 10 becomes free.
int Platform::ComputeCost(float distance, PLATFORM_TYPE type) {
  float raw = distance * COST_STEP + std::pow(distance * SCALE_FACTOR, POW_EXPOSANT);
  if (type == PLATFORM_TYPE::ENCLOSURE) raw *= static_cast<float>(NOTABLE_COST_FACTOR);
  raw = std::clamp(raw, 0.0f, MAX_INT_AS_FLOAT);  // NaN falls through as 0 below
  int price = raw >= 0.0f ? static_cast<int>(raw) : 0;
  return price / COST_ROUNDER * COST_ROUNDER;
}

std::string Platform::GetUniqueId() {
  if (uniqueId_.empty()) uniqueId_ = BuildUniqueId(gameObject()->name, transform().position());
  return uniqueId_;
}

void Platform::InitPlatform() {
  priceText = canvas ? canvas->GetComponentInChildren<Text>(true) : nullptr;
  inventoryManager = ActiveScene().FindObjectOfType<InventoryManager>(true);
  // The cost comes before the payment because ReadStoredPayment caps the stored amount at
  // initialCost. The price is shown again afterwards, since DefineCost printed it with the old
  // payment.
  if (!defaultActive) DefineCost();
  currentUserPayment = ReadStoredPayment();
  ShowRemainingPrice();

  placeHolderObject = nullptr;
  if (floor)
    if (Transform* holder = floor->transform.Find("Placeholder")) {
      placeHolderObject = holder->gameObject();
      holder->gameObject()->SetActive(true);
    }

  if (defaultActive || currentUserPayment == UNLOCKED_PPREF_CODE) {
    unlocked = true;
    gameObject()->SetActive(true);
    ActivatePlatform();
  } else {
    // A pad for sale stays hidden until WorldManager calls CheckReachable, after any rebuild of
    // the walkable mesh it waits for.
    unlocked = false;
    if (auto* trigger = GetComponent<Collider>()) trigger->SetEnabled(true);
    gameObject()->SetActive(false);
  }

  if (platformType == PLATFORM_TYPE::ENCLOSURE)
    if (Transform* w = transform().Find("Waypoint")) waypoint = w->gameObject();
  isInitialized = true;
}

// Bought (-1), or what was paid so far: never less than nothing, never more than the price.
int Platform::ReadStoredPayment() {
  StoredSettings& s = Settings();
  // The bought code needs this plain read first: -1 lies outside the range of the second read and
  // would not come back as itself.
  if (s.GetInt(GetUniqueId(), 0) == UNLOCKED_PPREF_CODE) return UNLOCKED_PPREF_CODE;
  return s.GetInt(GetUniqueId(), 0, StoredRange{0, std::max(0, initialCost)});
}

void Platform::DefineCost() {
  if (!forcedPrice) initialCost = ComputeCost(glm::length(transform().position() - COST_CENTER), platformType);
  ShowRemainingPrice();
}

void Platform::ShowRemainingPrice() {
  if (priceText) priceText->text = UIManager::FormatGoldString(initialCost - currentUserPayment);
}

bool Platform::IsSampleWalkable(int direction) const {
  glm::vec3 sample = transform().TransformPoint(relativeCenterPosition + raycastOrigins[direction] * CHECK_DISTANCE);
  NavMeshHit hit;
  // With no walkable point in range the pad's own position stands in; it lies away from the
  // sample, so the test fails. Height is left out of the comparison, so ground above or below the
  // sample still counts.
  glm::vec3 nearest =
      NavMesh::SamplePosition(sample, hit, WALKABLE_SEARCH_DISTANCE, ALL_AREAS) ? hit.position : transform().position();
  return std::abs(nearest.x - sample.x) <= SAME_POSITION_TOLERANCE &&
         std::abs(nearest.z - sample.z) <= SAME_POSITION_TOLERANCE;
}

bool Platform::IsReachable() const {
  if (defaultActive || unlocked) return true;
  for (int k = 0; k < 4; ++k)
    if (IsSampleWalkable(k)) return true;
  return false;
}

// Stricter than IsReachable: all eight samples must be walkable. An enclosure pad with only one
// side open is therefore shown, but with its locker on and payment refused.
bool Platform::CheckIfUnlockableCanBeBought() const {
  for (int k = 0; k < static_cast<int>(raycastOrigins.size()); ++k)
    if (!IsSampleWalkable(k)) return false;
  return true;
}

void Platform::CheckReachable() {
  if (unlocked) return;
  gameObject()->SetActive(IsReachable());
  if (platformType == PLATFORM_TYPE::ENCLOSURE && lockerCanvas)
    lockerCanvas->SetActive(!CheckIfUnlockableCanBeBought());
}

void Platform::OnTriggerEnter(Collider& other) {
  if (unlocked || !isInitialized || other.gameObject()->layer != Layer::Player) return;
  if (platformType == PLATFORM_TYPE::ENCLOSURE && !CheckIfUnlockableCanBeBought()) return;
  isPaying = true;
}

void Platform::OnTriggerExit(Collider& other) {
  // The unlocked test protects the purchase: storing the payment after Buy would replace the
  // bought code with an amount, and the pad would be for sale again on the next load.
  if (unlocked || !isInitialized || other.gameObject()->layer != Layer::Player) return;
  isPaying = false;
  StorePayment();
}

void Platform::StorePayment() {
  auto move = Settings().BeginMove();
  Settings().SetInt(GetUniqueId(), currentUserPayment);
}

void Platform::Update() {
  if (!isPaying) return;
  int gold = inventoryManager ? inventoryManager->GetResourceAmmount(ResourceType::GOLD) : 0;
  if (currentUserPayment < initialCost && gold > 0) {
    // Each frame takes 1.5% of the full price, rounded up so that small prices still advance. A
    // price of 240 gives 3.6, so 4 gold a frame for 60 frames; the last step is cut to what is
    // left to pay or to the gold in hand.
    int step = static_cast<int>(std::ceil(static_cast<float>(initialCost) * PAYMENT_PERCENTAGE_PER_TICK / 100.0f));
    int amount = std::min({initialCost - currentUserPayment, step, gold});
    {
      // The gold leaves the inventory and reaches the pad in one save.
      auto move = Settings().BeginMove();
      inventoryManager->ConsumeResource(amount, ResourceType::GOLD);
      currentUserPayment += amount;
      StorePayment();
    }
    if (PlayerMoneyInstantiator::instance)
      PlayerMoneyInstantiator::instance->InstantiateMoney(transform().TransformPoint(relativeCenterPosition));
    ShowRemainingPrice();
  } else if (currentUserPayment >= initialCost) {
    // Reached on the frame after the last payment, or at once for a pad that costs nothing, even
    // with no gold.
    Buy();
  } else {
    StorePayment();
    // Payment stops here until the keeper leaves the pad and enters again, so the refusal plays
    // once per visit.
    isPaying = false;
    Refuse();
  }
}

// Out of gold on a pad still for sale: the keeper walks on, the pad says no.
void Platform::Refuse() {
  if (AudioManager::instance) AudioManager::instance->Play(REFUSE_SOUND);
  if (!canvas) return;
  // The rest state is taken once, before the first shake; reading it at a later refusal could
  // catch the display in mid-swing and keep that as its rest.
  if (!priceRestKnown_) {
    priceRestKnown_ = true;
    priceRest_ = canvas->transform.localPosition;
    if (priceText) priceColour_ = priceText->color;
  }
  if (refusal_) StopRoutine(refusal_);
  RestorePriceDisplay();
  refusal_ = StartRoutine(RefusalShake());
}

// A pad hidden mid-refusal loses the routine with it: its display goes back to rest.
void Platform::OnDisable() {
  RestorePriceDisplay();
  refusal_ = {};
}

void Platform::RestorePriceDisplay() {
  // Before the first refusal the saved place and colour are only defaults, and applying them would
  // move and recolour the display.
  if (!priceRestKnown_) return;
  if (canvas) canvas->transform.localPosition = priceRest_;
  if (priceText) priceText->color = priceColour_;
}

Routine Platform::RefusalShake() {
  for (float t = 0.0f; t < REFUSAL_SECONDS; t += Time::deltaTime()) {
    // The swing fades as left falls from 1 to 0. At a twentieth of the time, left is 0.95 and the
    // sine is at its peak, so the offset is 0.18 times 0.95, or 0.171. The colour stays fully red
    // for the first half, then fades back.
    float left = 1.0f - t / REFUSAL_SECONDS;
    float sway = std::sin(t / REFUSAL_SECONDS * REFUSAL_SHAKES * 2.0f * std::numbers::pi_v<float>);
    if (canvas) canvas->transform.localPosition = priceRest_ + glm::vec3(REFUSAL_SHAKE * left * sway, 0.0f, 0.0f);
    if (priceText) priceText->color = glm::mix(priceColour_, REFUSAL_RED, std::min(1.0f, 2.0f * left));
    co_await NextFrame();
  }
  RestorePriceDisplay();
  refusal_ = {};
}

void Platform::Buy() {
  auto move = Settings().BeginMove();
  Settings().SetInt(GetUniqueId(), UNLOCKED_PPREF_CODE);
  auto* keeper = ActiveScene().FindObjectOfType<PlayerManager>();
  if (keeper) {
    if (platformType == PLATFORM_TYPE::ENCLOSURE) {
      keeper->LockMovement();
      if (waypoint) {
        glm::vec3 at = keeper->transform().position();
        glm::vec3 to = waypoint->transform.position();
        // Only x and z come from the waypoint; the keeper keeps its own height.
        keeper->transform().SetPosition({to.x, at.y, to.z});
      }
    } else {
      StartRoutine(ShortLock());
    }
  }
  // Activation comes before the animation because the floor has to be active to play it. The event
  // follows, and WorldManager answers it by waiting out the animation before rebuilding the
  // walkable mesh.
  ActivatePlatform();
  if (floor)
    if (auto* animation = floor->GetComponent<Animation>()) animation->Play();
  onPlatformBought.Fire(this);
  if (OnboardingManager::instance) OnboardingManager::instance->CompleteReachPlatformToBuy();
  isPaying = false;
}

// Takes no gold and does not fire onPlatformBought, so no recheck follows from here;
// WorldManager::Update rebuilds the mesh once after going through the pads.
void Platform::CheatBuy() {
  auto move = Settings().BeginMove();
  Settings().SetInt(GetUniqueId(), UNLOCKED_PPREF_CODE);
  if (ActiveScene().FindObjectOfType<PlayerManager>()) StartRoutine(ShortLock());
  ActivatePlatform();
}

Routine Platform::ShortLock() {
  Ref<PlayerManager> keeper = ActiveScene().FindObjectOfType<PlayerManager>();
  if (keeper) keeper->LockMovement();
  co_await WaitForSeconds(SHORT_LOCK_SECONDS);
  // The keeper may be destroyed during the wait, so the reference is tested again.
  if (keeper) keeper->ResetGamePhase();
}

// Also runs at each load for a pad already owned, so its steps must bear repeating.
void Platform::ActivatePlatform() {
  unlocked = true;
  // A bought pad no longer reacts to the keeper: its volume leaves the world.
  if (auto* trigger = GetComponent<Collider>()) trigger->SetEnabled(false);
  if (platformType == PLATFORM_TYPE::ENCLOSURE)
    if (auto* enclos = GetComponentInChildren<Enclos>(true)) {
      ResourceType species = enclos->animalType;
      std::string flag(NameOf(species));
      // Must be tested before the flag is written below: the key's absence marks a first unlock,
      // and later loads find it and send nothing.
      if (species != ResourceType::ELEPHANT && !Settings().HasKey(flag)) {
        AnalyticsService().NewDesignEvent(GAEvents::UNLOCK_ENCLOSURE(flag));
        StartRoutine(SendEnclosureLevelCompletedEvent(species));
      }
      auto move = Settings().BeginMove();
      Settings().SetInt(flag, 1);
    }
  if (canvas) canvas->SetActive(false);
  if (placeHolderObject) placeHolderObject->SetActive(false);
  ShowFloor();
}

// The floor's parts other than the for-sale look are what a bought pad adds to the zoo.
void Platform::ShowFloor() {
  if (!floor) return;
  floor->SetActive(true);
  for (Transform* part : floor->transform.children())
    if (part->gameObject() != placeHolderObject.Get()) part->gameObject()->SetActive(true);
}

Routine Platform::SendEnclosureLevelCompletedEvent(ResourceType species) {
  std::string flag(NameOf(species));
  auto stored = [flag] { return Settings().HasKey(flag); };
  co_await WaitUntil(stored);
  // The level number is the count of unlocked enclosures plus 18, so the third one reports 21.
  PublisherSdk().NotifyLevelCompleted(
      WorldManager::GetNumberOfUnlockedEnclosure() + LEVEL_OFFSET, [] {}, nullptr);
}

}  // namespace lumora
