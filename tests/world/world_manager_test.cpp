/*
 * Checks the world manager's start-up pass, the chain from a bought pad to new ground and newly
 * offered pads, and the rules that tie biomes to stored species flags. A flag is a number stored
 * under the species' name, and the biome rules read those flags straight from the settings, so
 * tests open a biome by writing one. The start-up pass takes several frames and ends when
 * `initialized` turns true. Several results differ before and after that moment, which is why the
 * order of steps matters in these tests.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "world/biome_manager.h"
#include "world/pad_scene.h"
#include "zoo/enclos.h"

namespace lumora::test {
namespace {

class WorldManagerTest : public PadScene {};

PadLayout Floor(const char* name, glm::vec2 cell) {
  return {name, cell, PLATFORM_TYPE::DEFAULT, ResourceType::ELEPHANT, false, true, 100};
}

TEST_F(WorldManagerTest, ABoughtFloorBecomesGroundAndOffersTheNextPad) {
  // The floor ends where pad A's cell begins; pad B touches only A's cell.
  Build({Floor("Pad_A", {0.0f, 0.0f}), Floor("Pad_B", {8.0f, 0.0f})}, 1000, {}, {{-12.0f, 0.0f}, {8.0f, 8.0f}});
  Platform* a = platforms[0];
  Platform* b = platforms[1];
  ASSERT_TRUE(a->gameObject()->activeSelf());
  ASSERT_FALSE(b->gameObject()->activeSelf());
  // The hidden pad is initialized too, so it can be offered later without another start-up pass.
  for (Platform* p : platforms) EXPECT_TRUE(p->isInitialized);

  world->ReloadBiomes();  // a second start-up pass over the same pads
  ASSERT_TRUE(StepUntil([this] { return world->initialized; }, 10));
  StepOnto(a);
  ASSERT_TRUE(StepUntil([a] { return a->unlocked; }, 100));
  // The floor animation runs first; the pads are checked only once the new mesh is in.
  StepSeconds(WorldManager::PLATFORM_ANMATION_LENGTH - 0.05);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([b] { return b->gameObject()->activeSelf(); }, 30));
  // One tap for one purchase: the second start-up pass must not make a pad's purchase effects run
  // twice.
  EXPECT_EQ(services().haptics().tapCount(), 1);
}

TEST_F(WorldManagerTest, DebugKeyBuysEveryPadAtOnceWithoutPurchaseEffects) {
  Build({Floor("Pad_A", {0.0f, 0.0f}), Floor("Pad_Far", {80.0f, 0.0f})}, 0);
  ASSERT_FALSE(platforms[1]->gameObject()->activeSelf());
  input().PressKey(Key::P);
  // The key has to be released again, or the press after the debug keys are switched on would not
  // count as a new one.
  Step(2);  // down and up again
  EXPECT_FALSE(platforms[1]->unlocked) << "the debug keys are off";
  input().SetDebugKeys(true);
  input().PressKey(Key::P);
  Step();
  for (Platform* p : platforms) {
    EXPECT_TRUE(p->unlocked);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(Stored(p), Platform::UNLOCKED_PPREF_CODE);
  }
  // Leaves time for effects that come late, such as those after the floor animation, before
  // checking that none gave a tap.
  Step(60);
  EXPECT_EQ(services().haptics().tapCount(), 0);
}

TEST_F(WorldManagerTest, CountsTheElephantEnclosureEvenWithoutItsFlag) {
  PadLayout elephant{
      "EnclosurePad_E", {0.0f, 0.0f}, PLATFORM_TYPE::ENCLOSURE, ResourceType::ELEPHANT, false, true, 100};
  PadLayout bear{"EnclosurePad_B", {16.0f, 0.0f}, PLATFORM_TYPE::ENCLOSURE, ResourceType::BEAR, false, true, 100};
  Build({elephant, bear}, 0);
  EXPECT_FALSE(settings().HasKey("ELEPHANT"));
  // The elephant counts without a stored flag, so the two counts differ by one here: with the
  // bear's flag set this one gives 2 and the biome manager's gives 1.
  EXPECT_EQ(WorldManager::GetNumberOfUnlockedEnclosure(), 1);
  EXPECT_TRUE(world->GetAllActiveEnclos().empty()) << "unbought enclosures are hidden";
  settings().SetInt("BEAR", 1);
  EXPECT_EQ(WorldManager::GetNumberOfUnlockedEnclosure(), 2);
  EXPECT_EQ(BiomeManager::GetNumberOfEnclosuresUnlocked(), 1) << "stored flags only";
}

TEST(BiomeManagerTest, TablesAndUnlockRules) {
  EXPECT_TRUE(BiomeManager::IsOfGivenBiome(ResourceType::ELEPHANT, BiomeType::SAVANA));
  EXPECT_TRUE(BiomeManager::IsOfGivenBiome(ResourceType::ARCTICWOLF, BiomeType::ARCTIC));
  EXPECT_FALSE(BiomeManager::IsOfGivenBiome(ResourceType::WOLF, BiomeType::ARCTIC));
  // The cow is a resource type but belongs to no biome, so code that looks up a species' biome
  // must cope with finding none.
  for (int b = 0; b < BIOME_TYPE_COUNT; ++b)
    EXPECT_FALSE(BiomeManager::IsOfGivenBiome(ResourceType::COW, static_cast<BiomeType>(b)));
  int listed = 0;
  for (int b = 0; b < BIOME_TYPE_COUNT; ++b)
    listed += static_cast<int>(BiomeManager::SpeciesOf(static_cast<BiomeType>(b)).size());
  // The total over all biomes; adding a species to a table or taking one out changes it.
  EXPECT_EQ(listed, 23);
  EXPECT_EQ(BiomeManager::SpeciesOf(BiomeType::JUNGLE).front(), ResourceType::CHIMPANZEE);
}

class BiomeRuleTest : public PadScene {};

TEST_F(BiomeRuleTest, UnlockStateOfBiomesFollowsTheFlags) {
  Build({}, 0);
  for (BiomeType b : {BiomeType::WATER, BiomeType::FARM}) {
    EXPECT_FALSE(BiomeManager::IsBiomeUnlocked(b));
    EXPECT_FALSE(BiomeManager::IsBiomeTravelUnlocked(b));
  }
  EXPECT_FALSE(BiomeManager::IsBiomeTravelUnlocked(BiomeType::FOREST));
  // The value decides, not the presence of the key.
  settings().SetInt("DEER", 0);  // present but zero: not unlocked
  EXPECT_FALSE(BiomeManager::IsBiomeTravelUnlocked(BiomeType::FOREST));
  settings().SetInt("DEER", 1);
  EXPECT_TRUE(BiomeManager::IsBiomeUnlocked(BiomeType::FOREST));
  EXPECT_TRUE(BiomeManager::IsBiomeTravelUnlocked(BiomeType::FOREST));
  EXPECT_FALSE(BiomeManager::IsBiomeUnlocked(BiomeType::JUNGLE));
}

TEST_F(BiomeRuleTest, AtStartUpHoldersAreSetAndDuringPlayAnOpenedBiomeIsRevealed) {
  settings().SetInt("BEAR", 1);
  Scene& s = LoadEmptyScene();
  s.BeginBuild();
  GameObject* root = s.Create("WorldManager");
  auto* manager = root->AddComponent<WorldManager>();
  // A walkable surface, so the start-up pass takes the frames of a real mesh build.
  manager->walkableSurfaces.emplace_back(root->AddComponent<NavMeshSurface>());
  GameObject* floor = s.Create("Floor", root);
  models::AddRenderer(
      floor,
      models::SharedMesh(
          "BiomeTestFloor",
          [] {
            Mesh m;
            m.Append(shapes::Box({10.0f, 0.1f, 10.0f}, glm::vec4(1.0f)), models::Place({0.0f, 0.95f, 0.0f}));
            return m;
          }),
      false);
  floor->AddComponent<NavMeshSource>();
  auto holder = [&](const char* name, bool shown) {
    GameObject* h = s.Create(name, root);
    GameObject* decor = s.Create("Decor", h);
    decor->AddComponent<Animation>(std::vector<AnimationClip>{{"Sway", 1.0f, WrapMode::Loop, {}}});
    h->SetActive(shown);
    return h;
  };
  // The starting states differ on purpose from the expected ones: Savana and Forest start hidden
  // and must be shown, Jungle starts shown and must be hidden. The bear's flag opens the forest,
  // while the savanna opens with no flag stored.
  manager->SavanaHolder = holder("Savana", false);
  manager->ForestHolder = holder("Forest", false);
  manager->JungleHolder = holder("Jungle", true);
  manager->ArcticHolder = holder("Arctic", false);
  s.EndBuild();

  manager->InitBiomes();  // before the start-up pass is over: holders are simply set
  EXPECT_TRUE(manager->SavanaHolder->activeSelf());
  EXPECT_TRUE(manager->ForestHolder->activeSelf());
  EXPECT_FALSE(manager->JungleHolder->activeSelf());
  Step();
  // Guards the next check: if start-up were already over, the forest would have been revealed by
  // the rule for play, with its animation.
  ASSERT_FALSE(manager->initialized);
  EXPECT_FALSE(manager->ForestHolder->GetComponentInChildren<Animation>()->IsPlaying());
  ASSERT_TRUE(StepUntil([manager] { return manager->initialized; }, 10));

  // During play: an opened biome is revealed with its animations; a shown one is left alone.
  settings().SetInt("PENGUIN", 1);
  // Shown by hand although no jungle species is unlocked. At start-up such a holder was hidden;
  // during play InitBiomes only reveals and does not hide.
  manager->JungleHolder->SetActive(true);
  manager->InitBiomes();
  EXPECT_TRUE(manager->ArcticHolder->activeSelf());
  EXPECT_TRUE(manager->JungleHolder->activeSelf()) << "not unlocked, but already shown";
  // The holder is active at once, but its animation begins in the next frame. Checking for it
  // right after the call would be too early.
  EXPECT_FALSE(manager->ArcticHolder->GetComponentInChildren<Animation>()->IsPlaying());
  Step();
  EXPECT_TRUE(manager->ArcticHolder->GetComponentInChildren<Animation>()->IsPlaying());
  EXPECT_FALSE(manager->ForestHolder->GetComponentInChildren<Animation>()->IsPlaying()) << "shown before: left alone";
}

}  // namespace
}  // namespace lumora::test
