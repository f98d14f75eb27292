/*
 * Loads the whole zoo scene without a display and checks it as a player would meet it: what is
 * owned at the start, what buying a pad changes, what walking into a pen opens, and which ids name
 * the stored keys. A test first writes its save into the settings, then calls StartZoo, since the
 * scene takes gold, herds and bought pads from there. From then on it moves the keeper or queues
 * pointer input and steps frames until the awaited state appears or a frame limit runs out. The
 * enclosure checks are repeated per species from the list of spots, while the dump test builds the
 * zoo in a scene of its own before starting the game.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include "core/loading_screen_manager.h"
#include "platform/animation/animation.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "player/player_manager.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo/food_filler.h"
#include "zoo/money_table.h"
#include "zoo/ui_enclos_manager.h"

#include <set>
#include <sstream>

#include "content/models/world.h"
#include "content/scenes.h"
#include "content/zoo/zoo_layout.h"
#include "core/game_manager.h"
#include "platform/audio/audio_system.h"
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

// The elephants' enclosure sits on the cell (8, -8); its keys begin with its name and the
// squared length of its place.
constexpr const char* ELEPHANT_ID = "Enclosure_ELEPHANT129";

class ZooLayoutTest : public HeadlessFixture {
 protected:
  // The engine works with this fixture's own interface system, so the destructor takes it out
  // again before the member ui is destroyed. The engine belongs to the base fixture and outlives
  // both.
  ZooLayoutTest() { engine().AddSystem(&ui); }
  ~ZooLayoutTest() override { engine().RemoveSystem(&ui); }
  UiSystem ui{true};  // taps reach the interface as in the game
  // Waits up to 600 frames for the world to report itself initialized, then gives it two more. The
  // EXPECT does not stop the test, and the result is null when no world came up, so callers assert
  // the pointer before using it. Settings a test wants in the save must be written before this
  // call.
  WorldManager* StartZoo() {
    MakeSdkReady();
    LoadGameScene(0);
    EXPECT_TRUE(StepUntil([] { return WorldManager::instance && WorldManager::instance->initialized; }, 600));
    Step(2);
    return WorldManager::instance.Get();
  }

  // The centre is a fixed offset in the pad's own space, so it has to go through the pad's
  // transform to give a world point. The object's own position is not used as the centre.
  static glm::vec3 CentreOf(const Platform* pad) {
    return pad->transform().TransformPoint(Platform::relativeCenterPosition);
  }

  // A save in which the eight pads around the given one are bought: the zoo is loaded again
  // from it, and the pad of the same name is returned.
  Platform* StartZooWithNeighboursBought(const std::string& padName) {
    // The first load serves only to learn where the pads lie and which ids they store their state
    // under.
    StartZoo();
    Platform* pad = Pad(padName);
    if (!pad) return nullptr;
    glm::vec3 centre = CentreOf(pad);
    for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true)) {
      glm::vec3 d = CentreOf(p) - centre;
      // The larger of the two axis distances is compared, so that diagonal neighbours count too:
      // an offset of (8, 8) gives 8 and passes, while its straight-line length of about 11.3 would
      // not. The pad itself is left out because the test still has to buy it.
      if (p != pad && std::max(std::abs(d.x), std::abs(d.z)) < 9.0f)
        settings().SetInt(p->GetUniqueId(), Platform::UNLOCKED_PPREF_CODE);
    }
    // The codes were written after the first zoo had been built, so a second load is needed for
    // them to take effect. That load replaces the scene's objects, which is why the pad is looked
    // up again by name and the earlier pointer is not returned.
    StartZoo();
    return Pad(padName);
  }

  // The search includes inactive pads, since a pad may still be hidden when a test asks for it. An
  // unknown name gives null.
  static Platform* Pad(const std::string& name) {
    for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true))
      if (p->gameObject()->name == name) return p;
    return nullptr;
  }

  // Presses and releases at the middle of the button's rectangle: with x 100 and width 40 the tap
  // lands at 120. Press and release are queued in separate frames so that the interface sees both
  // states, and two more frames let the click take effect.
  void TapButton(const Button* button) {
    glm::vec4 r = button->GetComponent<RectTransform>()->ScreenRect();
    glm::vec2 at{r.x + r.z * 0.5f, r.y + r.w * 0.5f};  // x, y, width, height
    input().QueuePointer(true, at);
    Step();
    input().QueuePointer(false, at);
    Step(2);
  }
};

TEST_F(ZooLayoutTest, TheElephantPadIsOwnedFromTheStartWithoutAnEvent) {
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  EXPECT_EQ(settings().GetInt("ELEPHANT", 0), 1);
  // Ownership is stored, yet neither an analytics event nor a completed level is reported, which
  // tells a starting gift apart from a purchase.
  EXPECT_EQ(AnalyticsCount("enclosure_ELEPHANT"), 0);
  EXPECT_TRUE(services().publisher().levelsCompleted().empty());
  EXPECT_TRUE(BiomeManager::IsBiomeUnlocked(BiomeType::SAVANA));
  for (BiomeType b : {BiomeType::FOREST, BiomeType::JUNGLE, BiomeType::ARCTIC})
    EXPECT_FALSE(BiomeManager::IsBiomeUnlocked(b));

  std::vector<Enclos*> active = world->GetAllActiveEnclos();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]->animalType, ResourceType::ELEPHANT);
  glm::vec3 start = ZooStartPosition();
  EXPECT_LT(glm::distance(active[0]->transform().position(), start), 12.0f);
  // Inactive enclosures are included here, so the ones still to be bought must hang below the
  // world as well.
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>(true))
    EXPECT_TRUE(e->transform().IsChildOf(&world->transform())) << e->gameObject()->name;

  // The first purchase has to be within reach of a new player: visible, still locked, at most 500
  // gold and less than 12 units from the starting place.
  Platform* first = world->GetFirstPlatformToBuy();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->unlocked);
  EXPECT_TRUE(first->gameObject()->activeInHierarchy());
  EXPECT_LE(first->initialCost, 500);
  EXPECT_LT(glm::distance(CentreOf(first), start), 12.0f);
}

// The forest opened on an earlier visit: neither the first zoo of the run nor the zoo after a
// hunt replays its area's reveal or the unlock sound.
TEST_F(ZooLayoutTest, AnAreaOpenedBeforeStandsStillAndSilentAtStartAndAfterAHunt) {
  AudioSystem audio{true};
  engine().AddSystem(&audio);
  // Stored before the zoo loads, this one owned species is enough for the forest to stand open
  // from the first frame.
  settings().SetInt("BEAR", 1);
  // Looks two levels below the forest holder, at the pieces of each area, and returns names so
  // that a failure tells which pieces were moving.
  auto revealing = [] {
    std::vector<std::string> playing;
    for (Transform* area : WorldManager::instance->ForestHolder->transform.children())
      for (Transform* piece : area->children())
        if (auto* animation = piece->gameObject()->GetComponent<Animation>(); animation && animation->IsPlaying())
          playing.push_back(piece->gameObject()->name);
    return playing;
  };
  StartZoo();
  // The first round checks the zoo as loaded at the start, then goes to the forest and back; the
  // second round checks the zoo that this trip loaded.
  for (int trip = 0; trip < 2; ++trip) {
    SCOPED_TRACE(trip == 0 ? "first zoo of the run" : "back from a hunt");
    ASSERT_TRUE(WorldManager::instance->ForestHolder->activeSelf());
    std::vector<std::string> popping;
    // The animations are read before each step, so the very first state counts as well. The loop
    // stops at the first playing piece, because a short reveal could be over again by the fortieth
    // frame.
    for (int frame = 0; frame < 40 && popping.empty(); ++frame) {
      popping = revealing();
      Step();
    }
    EXPECT_EQ(popping, std::vector<std::string>{});
    EXPECT_EQ(audio.PlayCount("UnlockPlatform"), 0);

    ActiveScene().FindObjectOfType<GameManager>()->LoadScene(static_cast<int>(SceneType::FOREST));
    Step(2);
    ASSERT_EQ(ActiveScene().buildIndex(), static_cast<int>(SceneType::FOREST));
    ActiveScene().FindObjectOfType<GameManager>()->LoadScene(static_cast<int>(SceneType::ZOO));
    Step();
    ASSERT_TRUE(StepUntil([] { return WorldManager::instance && WorldManager::instance->initialized; }, 600));
  }
}

TEST_F(ZooLayoutTest, TheKeeperBuysTheFirstPadAndItsFloorIsWalkable) {
  // The gold must be in the save before the start. The balance is later compared exactly, so a pad
  // costing 300 would have to leave 4700.
  settings().SetInt("Inventory_GOLD", 5000);
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  Platform* first = world->GetFirstPlatformToBuy();
  GameObject* keeper = ActiveScene().Find("Player");
  ASSERT_TRUE(keeper);
  glm::vec3 centre = first->transform().TransformPoint(Platform::relativeCenterPosition);
  keeper->transform.SetPosition(centre);
  // Bills are awaited before the unlocking, as they exist while the payment runs and could be gone
  // afterwards.
  EXPECT_TRUE(StepUntil([] { return !ActiveScene().FindObjectsOfType<MoneyInstance>().empty(); }, 30))
      << "bills fly from the keeper to the pad while it is paid";
  ASSERT_TRUE(StepUntil([first] { return first->unlocked; }, 200));
  EXPECT_EQ(settings().GetInt("Inventory_GOLD", 0), 5000 - first->initialCost);
  StepSeconds(1.0);
  NavMeshHit hit;
  // Sampling may answer with any walkable point within one unit, so a hit alone could be the edge
  // of neighbouring ground. Comparing x and z shows that the floor lies right below the pad's
  // centre; the height is left open.
  ASSERT_TRUE(NavMesh::SamplePosition(centre, hit, 1.0f));
  EXPECT_NEAR(hit.position.x, centre.x, 1e-3f);
  EXPECT_NEAR(hit.position.z, centre.z, 1e-3f);
}

// Every enclosure of the zoo: its trigger holds its waypoint, its money table's trigger lies
// beside it, and with the ground around it bought the keeper buys it, lands at its gate in
// front of the panel, and is freed by closing the panel.
class EnclosurePadTest : public ZooLayoutTest, public ::testing::WithParamInterface<EnclosureSpot> {};

// The order matters: the locked state is checked first, then the keeper is put on the pad, and the
// pen, its area and its panel are checked after the purchase. The waypoint is read beforehand, to
// compare with where the keeper lands.
TEST_P(EnclosurePadTest, BuyingItOpensItsPenAndItsPanelAtTheGate) {
  const ResourceType species = GetParam().species;
  std::string title(NameOf(species));
  // Lowers all but the first letter, so BEAR becomes Bear and the pad sought is EnclosurePad_Bear.
  // The unsigned char parameter matters because tolower is undefined for negative values.
  std::transform(title.begin() + 1, title.end(), title.begin() + 1, [](unsigned char c) { return std::tolower(c); });
  settings().SetInt("Inventory_GOLD", 10000000);
  Platform* pad = StartZooWithNeighboursBought("EnclosurePad_" + title);
  ASSERT_TRUE(pad);
  ASSERT_FALSE(pad->unlocked);
  ASSERT_TRUE(pad->gameObject()->activeInHierarchy()) << "shown beside bought ground";
  ASSERT_FALSE(pad->lockerCanvas->activeSelf()) << "and payable once all around it is walkable";
  // The enclosure is still inactive under its locked pad, so the search has to include inactive
  // children.
  auto* enclos = pad->GetComponentInChildren<Enclos>(true);
  ASSERT_TRUE(enclos);
  ASSERT_FALSE(enclos->gameObject()->activeInHierarchy());
  ASSERT_TRUE(pad->waypoint);
  glm::vec3 waypoint = pad->waypoint->transform.position();
  WorldManager* world = WorldManager::instance.Get();
  GameObject* area = nullptr;  // the savanna is open from the start; the dinosaurs have no area
  if (BiomeManager::IsOfGivenBiome(species, BiomeType::FOREST)) area = world->ForestHolder.Get();
  if (BiomeManager::IsOfGivenBiome(species, BiomeType::JUNGLE)) area = world->JungleHolder.Get();
  if (BiomeManager::IsOfGivenBiome(species, BiomeType::ARCTIC)) area = world->ArcticHolder.Get();
  if (area) {
    ASSERT_FALSE(area->activeSelf()) << "the biome's area waits for its first enclosure";
  }

  GameObject* keeper = ActiveScene().Find("Player");
  keeper->transform.SetPosition(CentreOf(pad));
  ASSERT_TRUE(StepUntil([pad] { return pad->unlocked; }, 200));
  EXPECT_NEAR(keeper->transform.position().x, waypoint.x, 1e-4f);
  EXPECT_NEAR(keeper->transform.position().z, waypoint.z, 1e-4f);
  Step(2);
  EXPECT_TRUE(enclos->gameObject()->activeInHierarchy());
  EXPECT_EQ(settings().GetInt(std::string(NameOf(species)), 0), 1);
  EXPECT_EQ(AnalyticsCount("enclosure_" + std::string(NameOf(species))), 1);
  // Exactly one entry is expected, so the elephants and the neighbours restored from the save must
  // not report a level of their own.
  EXPECT_EQ(services().publisher().levelsCompleted(), std::vector<int64_t>{20});
  if (area) {
    EXPECT_TRUE(area->activeSelf()) << "the first enclosure of a biome opens its area";
    bool revealing = false;
    // One playing piece is enough; the pieces need not all be moving in this same frame.
    for (Animation* a : area->GetComponentsInChildren<Animation>()) revealing = revealing || a->IsPlaying("Reveal");
    EXPECT_TRUE(revealing) << "with its animations";
  }

  // The gate's trigger holds the waypoint and the visitors' spread around it; a keeper at the
  // money table never stands in it.
  auto* penTrigger = enclos->GetComponent<BoxCollider>();
  Transform* table = enclos->transform().Find("MoneyTable");
  ASSERT_TRUE(penTrigger && table);
  // Both bounds are in world space, so they can be compared with the waypoint and with each other.
  // The points tested take their height from the pen's centre, which leaves only x and z to
  // decide.
  Bounds pen = penTrigger->bounds();
  Bounds collect = table->gameObject()->GetComponent<BoxCollider>()->bounds();
  constexpr float SPREAD = 0.66f;
  for (glm::vec3 d : {glm::vec3(0.0f), glm::vec3(SPREAD, 0, 0), glm::vec3(-SPREAD, 0, 0), glm::vec3(0, 0, SPREAD),
                      glm::vec3(0, 0, -SPREAD)})
    EXPECT_TRUE(pen.Contains({waypoint.x + d.x, pen.center.y, waypoint.z + d.z}));
  constexpr float KEEPER_WIDTH = 0.8f;
  // The free space along an axis is the distance between the centres less both half widths:
  // centres 6 apart with half widths 3 and 1 leave 2. A negative value means overlap on that axis.
  // Boxes are apart as soon as one axis separates them, hence the larger gap is the one compared.
  float gapX = std::abs(pen.center.x - collect.center.x) - pen.extents.x - collect.extents.x;
  float gapZ = std::abs(pen.center.z - collect.center.z) - pen.extents.z - collect.extents.z;
  EXPECT_GT(std::max(gapX, gapZ), KEEPER_WIDTH);

  auto* panel = ActiveScene().FindObjectOfType<UIEnclosManager>(true);
  ASSERT_TRUE(StepUntil([panel] { return panel->IsShown(); }, 60)) << "the keeper stands at the gate";
  auto* manager = keeper->GetComponent<PlayerManager>();
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::LOCKED);
  // The close button is tapped only after the loading screen is gone.
  ASSERT_TRUE(StepUntil([] { return LoadingScreenManager::loaded; }, 600)) << "the loading screen has lifted";
  TapButton(panel->closeButton.Get());
  EXPECT_TRUE(StepUntil([manager] { return manager->GetGamePhase() != GamePhase::LOCKED; }, 120))
      << "closing frees the keeper";
}

// Runs while the tests are being registered, before a fixture or an engine exists, so it may use
// nothing but the plain list of spots. The elephants are left out because their pad is owned from
// the start and cannot be bought.
std::vector<EnclosureSpot> BuyableSpots() {
  std::vector<EnclosureSpot> spots;
  for (const EnclosureSpot& s : ZooEnclosureSpots())
    if (s.species != ResourceType::ELEPHANT) spots.push_back(s);
  return spots;
}

// The species becomes the end of the test's name. GoogleTest requires these names to be unique and
// made of letters, digits and underscores, so a species may appear in the list only once.
INSTANTIATE_TEST_SUITE_P(Zoo, EnclosurePadTest, ::testing::ValuesIn(BuyableSpots()),
                         [](const auto& info) { return std::string(NameOf(info.param.species)); });

// The dump's view: objects built with no hook run, one line per pad, enclosure and boat, with
// the ids the running game uses for their keys.
TEST_F(ZooLayoutTest, WalkingIntoTheElephantPenOpensItsPanelAndItsAnimalsWander) {
  settings().SetInt(std::string(ELEPHANT_ID) + "_NUMBER_OF_ANIMALS", 2);
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  // With no other purchase in the save, the elephants' enclosure is the single active one, and
  // at(0) would throw if there were none.
  Enclos* elephant = world->GetAllActiveEnclos().at(0);
  auto* panel = ActiveScene().FindObjectOfType<UIEnclosManager>(true);
  ASSERT_TRUE(panel);
  // The panel must be closed before the keeper is moved; otherwise the later check would prove
  // nothing about walking in.
  EXPECT_FALSE(panel->IsShown());
  Step(2);
  EXPECT_EQ(elephant->gameObject()->GetComponentsInChildren<AIAnimalEnclos>().size(), 2u) << "two animals wander";

  GameObject* keeper = ActiveScene().Find("Player");
  keeper->transform.SetPosition(elephant->waypoint->transform.position());
  Step(2);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(keeper->GetComponent<PlayerManager>()->GetGamePhase(), GamePhase::LOCKED);
}

TEST_F(ZooLayoutTest, RubbingTheElephantFeederWhereTheCameraSeesItFeedsIt) {
  settings().SetInt(std::string(ELEPHANT_ID) + "_NUMBER_OF_ANIMALS", 1);
  WorldManager* world = StartZoo();
  ASSERT_TRUE(world);
  Enclos* elephant = world->GetAllActiveEnclos().at(0);
  elephant->StartFillingFood();
  auto* feeder = elephant->GetComponentInChildren<FoodFiller>();
  ASSERT_TRUE(feeder);
  // The camera has to reach the feeder first. The screen point below is computed once and holds
  // only while the view stands still.
  ASSERT_TRUE(StepUntil([feeder] { return feeder->feedingPhase == FeedingPhase::FEEDING; }, 300));
  ASSERT_TRUE(feeder->mechanicCollider) << "the rubbed surface outlives the feeder's start-up";
  glm::vec3 screen = Camera::main()->WorldToScreenPoint(feeder->mechanicCollider->bounds().center);
  input().QueuePointer(true, {screen.x, screen.y});
  for (int i = 0; i < 60; ++i) {
    // Swings between 20 pixels left and 20 right of the feeder's middle, so from the second move
    // on the pointer travels 40 pixels a frame and counts as rubbing.
    input().QueuePointerMove({screen.x + (i % 2 ? 20.0f : -20.0f), screen.y});
    Step();
  }
  EXPECT_GT(elephant->GetCurrentFood(), 0);
}

TEST_F(ZooLayoutTest, PlacedObjectLinesCarryTheIdsOfTheStoredKeys) {
  std::string lines;
  {
    // The build is begun but not ended, which keeps the objects' hooks from running. The inner
    // block destroys this scene before the real zoo is started further down.
    Scene dump(engine(), 99, "Dump");
    dump.BeginBuild();
    BuildZoo(dump);
    lines = DescribePlacedObjects(dump);
  }
  // A started zoo stores this key and sets the world instance, so the absence of both shows that
  // the dump left no trace.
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
    // A line is three fields separated by tabs. The fourth read has to fail, which catches a stray
    // tab or an additional column.
    ASSERT_TRUE(std::getline(fields, kind, '\t') && std::getline(fields, id, '\t') && std::getline(fields, what, '\t'))
        << line;
    EXPECT_FALSE(std::getline(fields, extra, '\t')) << line;
    // Ids are prefixes of stored keys, so two objects sharing one would overwrite each other's
    // save.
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
  // There must be at least two pads beyond the number of enclosures: three enclosures need five
  // pads or more.
  EXPECT_GE(kinds["pad"], kinds["enclosure"] + 2);
  ASSERT_FALSE(elephantId.empty());

  StartZoo();
  // The id taken from the dump is now tried against a key the running game has written, and the
  // loop after it does the same for the ids of the pads.
  EXPECT_TRUE(settings().HasKey(elephantId + Enclos::CURRENT_FOOD_PPREF));
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true))
    EXPECT_TRUE(ids.count(p->GetUniqueId())) << p->GetUniqueId();
}

}  // namespace
}  // namespace lumora::test
