/*
 * Runs the real game scene, headless, and checks that its parts fit together: the elephant owned
 * from the start, the first pads within reach, pens opening on purchase, the panel, the feeder and
 * the listing of placed objects. Tests write stored settings first and then call StartZoo, since
 * the scene takes up gold and animal counts as it starts. From there the keeper is moved by
 * setting its position, and a few frames are stepped so that triggers, payments and activations
 * can follow.
 */
#include <gtest/gtest.h>
#include "platform/render/camera.h"
#include "zoo/food_filler.h"
#include "zoo/money_table.h"
#include "player/player_manager.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo/ui_enclos_manager.h"

#include <set>
#include <sstream>

#include "content/models/world.h"
#include "content/scenes.h"
#include "content/zoo/zoo_corner.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "support/headless_fixture.h"
#include "visitors/boat.h"
#include "world/biome_manager.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora::test {
namespace {

class ZooCornerTest : public HeadlessFixture {
 protected:
  // Loads the game scene and waits until the world manager has finished its start-up, then two
  // more frames. A timeout is only an EXPECT failure, because ASSERT cannot be used in a function
  // that returns a value. The result may therefore be null or not ready, and callers assert on it.
  WorldManager* StartZoo() {
    MakeSdkReady();
    LoadGameScene(0);
    EXPECT_TRUE(StepUntil([] { return WorldManager::instance && WorldManager::instance->initialized; }, 600));
    Step(2);
    return WorldManager::instance.Get();
  }
};

TEST_F(ZooCornerTest, TheElephantPadIsOwnedFromTheStartWithoutAnEvent) {
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  EXPECT_EQ(settings().GetInt("ELEPHANT", 0), 1);
  // Ownership from the start sets the species' flag but must not be reported as a purchase,
  // neither as an event nor as a completed level.
  EXPECT_EQ(AnalyticsCount("enclosure_ELEPHANT"), 0);
  EXPECT_TRUE(services().publisher().levelsCompleted().empty());
  EXPECT_TRUE(BiomeManager::IsBiomeUnlocked(BiomeType::SAVANA));
  for (BiomeType b : {BiomeType::FOREST, BiomeType::JUNGLE, BiomeType::ARCTIC}) EXPECT_FALSE(BiomeManager::IsBiomeUnlocked(b));

  std::vector<Enclos*> active = world->GetAllActiveEnclos();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]->animalType, ResourceType::ELEPHANT);
  glm::vec3 start = ZooStartPosition();
  EXPECT_LT(glm::distance(active[0]->transform().position(), start), 12.0f);
  // Hidden enclosures are included. Visitors take their stops from the enclosures under the world,
  // so one placed elsewhere would go unvisited once opened.
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>(true))
    EXPECT_TRUE(e->transform().IsChildOf(&world->transform())) << e->gameObject()->name;

  Platform* first = world->GetFirstPlatformToBuy();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->unlocked);
  EXPECT_TRUE(first->gameObject()->activeInHierarchy());
  EXPECT_LE(first->initialCost, 500);
  EXPECT_LT(glm::distance(first->transform().TransformPoint(Platform::relativeCenterPosition), start), 12.0f);
}

TEST_F(ZooCornerTest, TheKeeperBuysTheFirstPadAndItsFloorIsWalkable) {
  settings().SetInt("Inventory_GOLD", 5000);
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  Platform* first = world->GetFirstPlatformToBuy();
  GameObject* keeper = ActiveScene().Find("Player");
  ASSERT_TRUE(keeper);
  glm::vec3 centre = first->transform().TransformPoint(Platform::relativeCenterPosition);
  keeper->transform.SetPosition(centre);
  EXPECT_TRUE(StepUntil([] { return !ActiveScene().FindObjectsOfType<MoneyInstance>().empty(); }, 30))
      << "bills fly from the keeper to the pad while it is paid";
  ASSERT_TRUE(StepUntil([first] { return first->unlocked; }, 200));
  EXPECT_EQ(settings().GetInt("Inventory_GOLD", 0), 5000 - first->initialCost);
  // Gives the floor animation and the rebuilding of the walkable mesh time to finish; until then
  // the new ground is not part of the mesh.
  StepSeconds(1.0);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(centre, hit, 1.0f));
  // The sample may return ground up to 1 unit away, so finding a hit is not enough. Matching x and
  // z show that the ground lies right at the pad's centre and not at the edge of a neighbour.
  EXPECT_NEAR(hit.position.x, centre.x, 1e-3f);
  EXPECT_NEAR(hit.position.z, centre.z, 1e-3f);
}

TEST_F(ZooCornerTest, BuyingAnEnclosurePadOpensItsPenAndPutsTheKeeperAtItsWaypoint) {
  settings().SetInt("Inventory_GOLD", 1000000);
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  Platform* pad = nullptr;
  // There is no break, so the last match is used; the test holds for whichever buyable enclosure
  // pad that is. The search covers hidden pads as well, hence the check that the pad is active.
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true))
    if (!p->unlocked && p->platformType == PLATFORM_TYPE::ENCLOSURE && p->gameObject()->activeInHierarchy()) pad = p;
  ASSERT_TRUE(pad);
  ASSERT_FALSE(pad->lockerCanvas->activeSelf());
  auto* enclos = pad->GetComponentInChildren<Enclos>(true);
  ASSERT_TRUE(enclos);
  ASSERT_FALSE(enclos->gameObject()->activeInHierarchy());
  GameObject* keeper = ActiveScene().Find("Player");
  keeper->transform.SetPosition(pad->transform().TransformPoint(Platform::relativeCenterPosition));
  ASSERT_TRUE(StepUntil([pad] { return pad->unlocked; }, 200));
  glm::vec3 waypoint = pad->waypoint->transform.position();
  // The keeper stood on the pad when the pen rose there, so the purchase itself must move it to
  // the waypoint.
  EXPECT_NEAR(keeper->transform.position().x, waypoint.x, 1e-4f);
  EXPECT_NEAR(keeper->transform.position().z, waypoint.z, 1e-4f);
  Step(2);
  EXPECT_TRUE(enclos->gameObject()->activeInHierarchy());
  // The elephant's enclosure and the one just bought.
  EXPECT_EQ(world->GetAllActiveEnclos().size(), 2u);
  std::string species(NameOf(enclos->animalType));
  EXPECT_EQ(settings().GetInt(species, 0), 1);
  EXPECT_EQ(AnalyticsCount("enclosure_" + species), 1);
  EXPECT_EQ(services().publisher().levelsCompleted(), std::vector<int64_t>{20});

  // The pen's trigger holds the waypoint; a keeper at the money table never reaches it.
  auto* penTrigger = enclos->GetComponent<BoxCollider>();
  Transform* table = enclos->transform().Find("MoneyTable");
  ASSERT_TRUE(penTrigger && table);
  Bounds pen = penTrigger->bounds();
  Bounds collect = table->gameObject()->GetComponent<BoxCollider>()->bounds();
  // The height is taken from the pen's own centre, so only x and z are tested.
  EXPECT_TRUE(pen.Contains({waypoint.x, pen.center.y, waypoint.z}));
  constexpr float KEEPER_WIDTH = 0.8f;
  // Distance between the centres less both half sizes: with centres 5 apart and half sizes 3 and 1
  // the gap is 1, and a negative value means overlap on that axis. The boxes are apart as soon as
  // one axis has a gap, so the larger of the two is compared with the keeper's width.
  float gapX = std::abs(pen.center.x - collect.center.x) - pen.extents.x - collect.extents.x;
  float gapZ = std::abs(pen.center.z - collect.center.z) - pen.extents.z - collect.extents.z;
  EXPECT_GT(std::max(gapX, gapZ), KEEPER_WIDTH);
}

// The dump's view: objects built with no hook run, one line per pad, enclosure and boat, with
// the ids the running game uses for their keys.
TEST_F(ZooCornerTest, WalkingIntoTheElephantPenOpensItsPanelAndItsAnimalsWander) {
  // Has to be stored before the scene loads. The key is the enclosure's id followed by a suffix,
  // so a changed id would leave this count unread and the check for two animals would fail.
  settings().SetInt("Enclosure_ELEPHANT493.5_NUMBER_OF_ANIMALS", 2);
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  Enclos* elephant = world->GetAllActiveEnclos().at(0);
  auto* panel = ActiveScene().FindObjectOfType<UIEnclosManager>(true);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->IsShown());
  Step(2);
  EXPECT_EQ(elephant->gameObject()->GetComponentsInChildren<AIAnimalEnclos>().size(), 2u) << "two animals wander";

  GameObject* keeper = ActiveScene().Find("Player");
  // The waypoint lies inside the pen's trigger, so placing the keeper there counts as walking in.
  // Unlike a visitor, the keeper opens the panel and its game phase becomes LOCKED.
  keeper->transform.SetPosition(elephant->waypoint->transform.position());
  Step(2);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(keeper->GetComponent<PlayerManager>()->GetGamePhase(), GamePhase::LOCKED);
}

TEST_F(ZooCornerTest, RubbingTheElephantFeederWhereTheCameraSeesItFeedsIt) {
  settings().SetInt("Enclosure_ELEPHANT493.5_NUMBER_OF_ANIMALS", 1);
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  Enclos* elephant = world->GetAllActiveEnclos().at(0);
  elephant->StartFillingFood();
  auto* feeder = elephant->GetComponentInChildren<FoodFiller>();
  ASSERT_TRUE(feeder);
  // The feeder needs some frames before it accepts rubbing, so the pointer is not pressed until it
  // reports the feeding phase.
  ASSERT_TRUE(StepUntil([feeder] { return feeder->feedingPhase == FeedingPhase::FEEDING; }, 300));
  ASSERT_TRUE(feeder->mechanicCollider) << "the rubbed surface outlives the feeder's start-up";
  // The rub is aimed through the main camera, so the test also fails if the feeder is not where
  // the camera can reach it.
  glm::vec3 screen = Camera::main()->WorldToScreenPoint(feeder->mechanicCollider->bounds().center);
  input().QueuePointer(true, {screen.x, screen.y});
  for (int i = 0; i < 60; ++i) {
    // The pointer swings between 20 to the left and 20 to the right of the point, which makes 40
    // of travel per frame after the first. One step per move gives each its own frame.
    input().QueuePointerMove({screen.x + (i % 2 ? 20.0f : -20.0f), screen.y});
    Step();
  }
  EXPECT_GT(elephant->GetCurrentFood(), 0);
}

TEST_F(ZooCornerTest, PlacedObjectLinesCarryTheIdsOfTheStoredKeys) {
  std::string lines;
  {
    // The dump scene lives only inside this block, so it is gone before the real zoo starts.
    // BeginBuild has no matching EndBuild, which keeps the hooks of its objects from running.
    Scene dump(engine(), 99, "Dump");
    dump.BeginBuild();
    BuildZoo(dump);
    lines = DescribePlacedObjects(dump);
  }
  EXPECT_FALSE(settings().HasKey("ELEPHANT")) << "no hook may run";
  EXPECT_FALSE(WorldManager::instance);

  std::istringstream in(lines);
  std::string line;
  std::set<std::string> ids;
  std::map<std::string, int> kinds;
  std::string elephantId;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, id, what, extra;
    // A line has exactly three fields parted by tabs: kind, id and what. The read of a fourth must
    // fail.
    ASSERT_TRUE(std::getline(fields, kind, '\t') && std::getline(fields, id, '\t') && std::getline(fields, what, '\t')) << line;
    EXPECT_FALSE(std::getline(fields, extra, '\t')) << line;
    // One set holds the ids of all kinds, so a pad and an enclosure may not share one either;
    // stored keys are built from these ids, and a shared id would mix up saved progress.
    EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
    ++kinds[kind];
    if (kind == "enclosure" && what == "ELEPHANT") elephantId = id;
    if (kind == "boat") {
      EXPECT_EQ(what, "-");
    }
    if (kind == "pad") {
      EXPECT_TRUE(what == "DEFAULT" || what == "ENCLOSURE" || what == "DECORATION") << what;
    }
  }
  EXPECT_EQ(kinds["boat"], 1);
  EXPECT_GE(kinds["enclosure"], 3);
  EXPECT_GE(kinds["pad"], kinds["enclosure"] + 2);
  ASSERT_FALSE(elephantId.empty());

  StartZoo();
  // Compares the listing with the running game: the elephant's key must be found under its listed
  // id, and every pad's id must appear in the list. Ids that depended on hooks having run would
  // fail here.
  EXPECT_TRUE(settings().HasKey(elephantId + Enclos::CURRENT_FOOD_PPREF));
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true)) EXPECT_TRUE(ids.count(p->GetUniqueId())) << p->GetUniqueId();
}

}  // namespace
}  // namespace lumora::test
