#pragma once
// The boat that brings the visitors: it owns how many visitors the zoo may hold and how fast
// they walk (both raised with gold at its panel), unloads a batch at the pier whenever the zoo
// holds fewer than allowed, sails its loop and comes back with the next batch.
#include <array>
#include <climits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/upgrade_ladder.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/store/stored_settings.h"

namespace lumora {

class Animation;
class Collider;
class GameManager;
class GameObject;
class InventoryManager;
class UIBoatManager;
class VisitorSkinManager;

class Boat : public Component {
 public:
  // The stored keys (after the boat's id) and the values each may take. The visitors' maximum
  // has no largest upgrade (the last price repeats), so it is bounded by what the zoo carries:
  // a thousand visitors, the crowd the game is measured with.
  static constexpr int MAX_VISITORS = 1000;
  static constexpr const char* MAX_VISITOR_PPREF = "_MAX_VISITOR";
  static constexpr StoredRange MAX_VISITOR_RANGE{0, MAX_VISITORS};
  static constexpr const char* MAX_VISITOR_UPGRADES_COUNT_PPREF = "_MAX_VISITOR_UPGRADES_COUNT";
  static constexpr StoredRange MAX_VISITOR_UPGRADES_COUNT_RANGE{0, INT_MAX};
  static constexpr const char* VISITOR_SPEED_PPREF = "_VISITOR_SPEED";
  static constexpr const char* VISITOR_SPEED_UPGRADES_COUNT_PPREF = "_VISITOR_SPEED_UPGRADES_COUNT";

  static constexpr int AVERAGE_DELAY_BETWEEN_VISITS = 40;  // seconds; the offline income's model
  static constexpr float TIME_FOR_VISITOR_TO_LEAVE_BOAT = 6.0f;
  static constexpr float BASE_VISITOR_SPEED = 1.15f;
  static constexpr int MIN_VISITOR_SPEED_FACTOR = 100;
  static constexpr int SPEED_FACTOR_GAIN_PER_UPGRADE = 5;
  static constexpr int MAX_VISITOR_SPEED = 150;
  static constexpr float RANDOM_WAYPOINT_RADIUS = 50.0f;       // around the world origin
  static constexpr float VISITOR_PLACEMENT_DISTANCE = 100.0f;  // new visitors onto the mesh
  static constexpr std::array<int, 27> MAX_VISITOR_NUMBER_PRICES = {
      0,        600,       3000,      10000,     15000,     25000,     40000,     80000,     150000,
      300000,   500000,    900000,    1250000,   1700000,   3500000,   7000000,   15000000,  27000000,
      50000000, 100000000, 150000000, 200000000, 350000000, 500000000, 650000000, 800000000, 1000000000};
  static constexpr std::array<int, 10> VISITOR_SPEED_PRICES = {100,    1000,    6000,    25000,    60000,
                                                               150000, 1000000, 6000000, 15000000, 320000000};
  static constexpr UpgradeLadder MAX_VISITOR_LADDER{MAX_VISITOR_NUMBER_PRICES, UpgradeLadder::Top::RepeatsLast};
  static constexpr UpgradeLadder VISITOR_SPEED_LADDER{VISITOR_SPEED_PRICES, UpgradeLadder::Top::Ends};
  static constexpr StoredRange VISITOR_SPEED_RANGE{MIN_VISITOR_SPEED_FACTOR, MAX_VISITOR_SPEED};
  static constexpr StoredRange VISITOR_SPEED_UPGRADES_COUNT_RANGE{0, static_cast<int>(VISITOR_SPEED_PRICES.size())};
  static constexpr const char* BOAT_LOOP_CLIP = "BoatLoop";

  // Set in the scene.
  Ref<UIBoatManager> uiBoatManager;
  Ref<GameManager> gameManager;
  Ref<InventoryManager> inventoryManager;
  Ref<GameObject> visitorsParent;
  Ref<Animation> boatAnimation;  // with the clip "BoatLoop"
  Template visitorTemplate;      // a visitor: Visitor (disabled), a navigation agent, VisitorSkinManager
  std::vector<Ref<VisitorSkinManager>> fakeVisitors;  // the figures on deck; their number is the batch

  int maxVisitorNumber = 0;
  int maxVisitorUpgradesCount = 0;
  int currentVisitorSpeedFactor = MIN_VISITOR_SPEED_FACTOR;
  int visitorSpeedUpgradesCount = 0;
  int currentVisitorNumber = 0;
  bool isCanvasOpen = false;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  std::string GetUniqueId();
  int GetMaxVisitorNumber();
  int GetVisitorSpeed();
  glm::vec3 GetRandomVisitorWaypoint();
  void RemoveVisitor();

  int MaxVisitorNumberUpgradePrice() const;
  int VisitorSpeedUpgradePrice() const;
  void UpgradeMaxVisitorNumber();
  void UpgradeVisitorSpeed();
  // A visitor's navigation speed at the current speed factor.
  float VisitorNavigationSpeed() const;

 private:
  Routine SetUp();
  Routine CreateFirstVisitors();
  Routine BoatCycle();
  GameObject* CreateVisitor(glm::vec3 at, float startDelay, VisitorSkinManager* lookOf);

  std::string uniqueId_;
  bool setUpDone_ = false;
};

}  // namespace lumora
