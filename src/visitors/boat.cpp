#include "visitors/boat.h"
#include "core/game_names.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/unique_id.h"
#include "platform/animation/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/outside/analytics.h"
#include "platform/outside/haptics.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ga_events.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"
#include "ui/upgrade_celebration.h"
#include "visitors/inside_unit_sphere.h"
#include "visitors/ui_boat_manager.h"
#include "visitors/visitor.h"
#include "visitors/visitor_skin_manager.h"

namespace lumora {

namespace {

// Tries a few draws before giving up on a mesh that leaves most of the sphere empty.
constexpr int RANDOM_WAYPOINT_ATTEMPTS = 8;

bool IsKeeper(const Collider& other) { return other.gameObject() && other.gameObject()->layer == Layer::Player; }

glm::vec3 OntoMesh(glm::vec3 point, float maxDistance, int areaMask) {
  NavMeshHit hit;
  if (NavMesh::SamplePosition(point, hit, maxDistance, areaMask)) return hit.position;
  return point;
}

}  // namespace

void Boat::Awake() { GetUniqueId(); }

void Boat::Start() {
  if (!gameManager) gameManager = FindObjectOfType<GameManager>();
  if (!inventoryManager) inventoryManager = FindObjectOfType<InventoryManager>();
  if (!uiBoatManager) uiBoatManager = FindObjectOfType<UIBoatManager>(true);
  StartRoutine(SetUp());
  StartRoutine(CreateFirstVisitors());
}

std::string Boat::GetUniqueId() {
  if (uniqueId_.empty()) uniqueId_ = BuildUniqueId(gameObject()->name, transform().position());
  return uniqueId_;
}

int Boat::GetMaxVisitorNumber() { return Settings().GetInt(GetUniqueId() + MAX_VISITOR_PPREF, 0, MAX_VISITOR_RANGE); }

int Boat::GetVisitorSpeed() {
  return Settings().GetInt(GetUniqueId() + VISITOR_SPEED_PPREF, MIN_VISITOR_SPEED_FACTOR, VISITOR_SPEED_RANGE);
}

float Boat::VisitorNavigationSpeed() const {
  return static_cast<float>(currentVisitorSpeedFactor) / 100.0f * BASE_VISITOR_SPEED;
}

// ---- start-up and the boat cycle ----------------------------------------------------------

Routine Boat::SetUp() {
  co_await WaitUntil([this] { return !gameManager || gameManager->isReady; });
  isCanvasOpen = false;
  for (const Ref<VisitorSkinManager>& figure : fakeVisitors) {
    if (!figure) continue;
    figure->gameObject()->SetActive(false);
    figure->SetupSkin();
  }
  StoredSettings& s = Settings();
  maxVisitorNumber = GetMaxVisitorNumber();
  maxVisitorUpgradesCount =
      s.GetInt(GetUniqueId() + MAX_VISITOR_UPGRADES_COUNT_PPREF, 0, MAX_VISITOR_UPGRADES_COUNT_RANGE);
  currentVisitorSpeedFactor = GetVisitorSpeed();
  visitorSpeedUpgradesCount =
      s.GetInt(GetUniqueId() + VISITOR_SPEED_UPGRADES_COUNT_PPREF, 0, VISITOR_SPEED_UPGRADES_COUNT_RANGE);
  for (const Ref<VisitorSkinManager>& figure : fakeVisitors)
    if (figure) figure->gameObject()->SetActive(true);
  setUpDone_ = true;
}

// The first visitors need the stored maximum, so they wait for the set-up as well.
Routine Boat::CreateFirstVisitors() {
  co_await WaitUntil([this] { return setUpDone_ && (!gameManager || gameManager->isReady); });
  const int path = NavMesh::AreaMask({"Path"});
  for (int i = 0; i < maxVisitorNumber; ++i)
    CreateVisitor(OntoMesh(GetRandomVisitorWaypoint(), VISITOR_PLACEMENT_DISTANCE, path), 0.0f, nullptr);
  StartRoutine(BoatCycle());
}

Routine Boat::BoatCycle() {
  const int visitorOnly = NavMesh::AreaMask({"VisitorOnly"});
  for (;;) {
    // 1. Room in the zoo.
    co_await WaitUntil([this] { return currentVisitorNumber < maxVisitorNumber; });

    // 2. The whole batch steps off, one second apart, each in the look of its figure.
    float startDelay = 0.0f;
    for (const Ref<VisitorSkinManager>& figure : fakeVisitors) {
      if (!figure) continue;
      figure->gameObject()->SetActive(false);
      glm::vec3 at = OntoMesh(figure->transform().position(), VISITOR_PLACEMENT_DISTANCE, visitorOnly);
      CreateVisitor(at, startDelay, figure.Get());
      startDelay += 1.0f;
    }

    // 3.-6. Time to walk off, then the loop at sea; new passengers board out of sight.
    co_await WaitForSeconds(TIME_FOR_VISITOR_TO_LEAVE_BOAT);
    float loopLength = 0.0f;
    if (Animation* animation = boatAnimation.Get()) {
      if (const AnimationClip* loop = animation->GetClip(BOAT_LOOP_CLIP)) {
        loopLength = loop->length;
        animation->Play(BOAT_LOOP_CLIP);
      } else {
        animation->Play();
      }
    }
    co_await WaitForSeconds(loopLength * 0.5f);
    for (const Ref<VisitorSkinManager>& figure : fakeVisitors) {
      if (!figure) continue;
      figure->SetupSkin();
      figure->gameObject()->SetActive(true);
    }
    co_await WaitForSeconds(loopLength * 0.5f);
  }
}

GameObject* Boat::CreateVisitor(glm::vec3 at, float startDelay, VisitorSkinManager* lookOf) {
  if (!visitorTemplate) return nullptr;
  float yaw = glm::radians(static_cast<float>(Random::Range(0, 360)));
  glm::quat rotation = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
  GameObject* made = Instantiate(visitorTemplate, at, rotation, visitorsParent.Get());
  if (!made) return nullptr;

  if (auto* look = made->GetComponentInChildren<VisitorSkinManager>(true)) {
    if (lookOf)
      look->MockSkin(*lookOf);
    else
      look->SetupSkin();
  }
  // The visitor's start-up reads its delay, so the delay is set before it is enabled.
  if (auto* visitor = made->GetComponentInChildren<Visitor>(true)) {
    visitor->startDelay = startDelay;
    visitor->SetEnabled(true);
  }
  if (auto* agent = made->GetComponentInChildren<NavMeshAgent>(true)) agent->speed = VisitorNavigationSpeed();
  ++currentVisitorNumber;
  return made;
}

glm::vec3 Boat::GetRandomVisitorWaypoint() {
  const int path = NavMesh::AreaMask({"Path"});
  for (int attempt = 0; attempt < RANDOM_WAYPOINT_ATTEMPTS; ++attempt) {
    NavMeshHit hit;
    if (NavMesh::SamplePosition(InsideUnitSphere() * RANDOM_WAYPOINT_RADIUS, hit, RANDOM_WAYPOINT_RADIUS, path))
      return hit.position;
  }
  // No path near the origin: the pier, where visitors come ashore, is the one place they know.
  return transform().position();
}

void Boat::RemoveVisitor() { currentVisitorNumber = std::max(0, currentVisitorNumber - 1); }

// ---- the keeper and the panel -------------------------------------------------------------

void Boat::OnTriggerEnter(Collider& other) {
  if (!IsKeeper(other) || isCanvasOpen) return;
  int visitorPrice = MaxVisitorNumberUpgradePrice();
  int speedPrice = VisitorSpeedUpgradePrice();
  if (UIBoatManager* panel = uiBoatManager.Get()) {
    panel->InitRender(maxVisitorNumber, currentVisitorSpeedFactor, MAX_VISITOR_SPEED, visitorPrice, speedPrice);
    Ref<Boat> self = this;
    panel->InitButtons(
        [self] {
          if (self) self->UpgradeMaxVisitorNumber();
        },
        [self] {
          if (self) self->UpgradeVisitorSpeed();
        });
    panel->ShowPanelBoat();
  }
  isCanvasOpen = true;
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteReachBoat();
    onboarding->ActivateAddVisitor();
  }
}

void Boat::OnTriggerExit(Collider& other) {
  if (IsKeeper(other)) isCanvasOpen = false;
}

// ---- upgrades -----------------------------------------------------------------------------

// -1 once the zoo holds as many visitors as it can carry.
int Boat::MaxVisitorNumberUpgradePrice() const {
  if (maxVisitorNumber >= MAX_VISITORS) return -1;
  return MAX_VISITOR_LADDER.Price(maxVisitorUpgradesCount);
}

// The top speed's price stays the last one, for the panel that shows "Max" there.
int Boat::VisitorSpeedUpgradePrice() const {
  int last = static_cast<int>(VISITOR_SPEED_PRICES.size()) - 1;
  return VISITOR_SPEED_LADDER.Price(std::min(visitorSpeedUpgradesCount, last));
}

void Boat::UpgradeMaxVisitorNumber() {
  // 1.-3. The price, if it can be paid; one boat batch more, up to what the zoo carries.
  if (maxVisitorNumber >= MAX_VISITORS) return;
  const int price = MaxVisitorNumberUpgradePrice();
  bool bought = MAX_VISITOR_LADDER.Buy(
      inventoryManager.Get(), maxVisitorUpgradesCount, GetUniqueId() + MAX_VISITOR_UPGRADES_COUNT_PPREF, [this] {
        int64_t raised = static_cast<int64_t>(maxVisitorNumber) + static_cast<int64_t>(fakeVisitors.size());
        maxVisitorNumber = static_cast<int>(std::min<int64_t>(raised, MAX_VISITORS));
        Settings().SetInt(GetUniqueId() + MAX_VISITOR_PPREF, maxVisitorNumber);
      });
  if (!bought) return;
  if (uiBoatManager) {
    uiBoatManager->SetMaxNumberOfVisitors(maxVisitorNumber);
    uiBoatManager->SetMaxNumberOfVisitorsUgpradePrice(MaxVisitorNumberUpgradePrice());
  }

  // 4.
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteAddVisitor();
    onboarding->ActivateCloseBoatPanel();
  }
  // The ladder played the sound and the tap; the panel's number pops and the coins fly.
  if (uiBoatManager)
    CelebrateUpgrade(uiBoatManager->maxNumberOfVisitorText.Get(), uiBoatManager->maxNumberOfVisitorButton.Get(), price);
  AnalyticsService().NewDesignEvent(GAEvents::NUMBER_OF_VISITORS(maxVisitorNumber));
}

void Boat::UpgradeVisitorSpeed() {
  // 1.-2. Nothing past the top speed (the button is off there); otherwise the price, if it
  //       can be paid, and five percent faster.
  if (currentVisitorSpeedFactor >= MAX_VISITOR_SPEED) return;
  const int price = VisitorSpeedUpgradePrice();
  bool bought = VISITOR_SPEED_LADDER.Buy(
      inventoryManager.Get(), visitorSpeedUpgradesCount, GetUniqueId() + VISITOR_SPEED_UPGRADES_COUNT_PPREF, [this] {
        currentVisitorSpeedFactor =
            std::min(currentVisitorSpeedFactor + SPEED_FACTOR_GAIN_PER_UPGRADE, MAX_VISITOR_SPEED);
        Settings().SetInt(GetUniqueId() + VISITOR_SPEED_PPREF, currentVisitorSpeedFactor);
      });
  if (!bought) return;
  if (uiBoatManager) uiBoatManager->SetVisitorSpeedFactor(currentVisitorSpeedFactor, MAX_VISITOR_SPEED);
  CelebrateUpgrade(uiBoatManager ? uiBoatManager->visitorSpeedFactorText.Get() : nullptr,
                   uiBoatManager ? uiBoatManager->visitorSpeedFactorButton.Get() : nullptr, price);

  // 3. The next price, or the top reached.
  if (uiBoatManager) {
    if (currentVisitorSpeedFactor >= MAX_VISITOR_SPEED)
      uiBoatManager->SetVisitorSpeedFactorUpgradePrice(std::string("Max"));
    else
      uiBoatManager->SetVisitorSpeedFactorUpgradePrice(VisitorSpeedUpgradePrice());
  }

  // 4. Everyone already in the zoo walks faster at once.
  float speed = VisitorNavigationSpeed();
  for (Visitor* visitor : FindObjectsOfType<Visitor>(true))
    if (auto* agent = visitor->GetComponent<NavMeshAgent>()) agent->speed = speed;
}

}  // namespace lumora
