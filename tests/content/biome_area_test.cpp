// The zoo's decorative biome areas and the dressing of bought floors: where their pieces stand,
// that the keeper's ground is left alone, and how an area opening during play is revealed.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/models/island.h"
#include "content/models/world.h"
#include "content/sounds/sound_cues.h"
#include "content/zoo/biome_areas.h"
#include "content/zoo/floor_dressing.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/resource_type.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"
#include "ui/audio_manager.h"
#include "world/biome_manager.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

// One area to build and the ground it may use. The same rectangles are passed to the builder and
// then used to check its result; their second coordinate is world z, not height.
struct AreaCase {
  const char* label;
  BiomeType biome;
  std::vector<LandRect> land;
};

// Tests pick areas by position (0 savanna, 1 forest, 2 jungle), so new rows belong at the end. The
// list is static, which keeps references taken from it valid.
const std::vector<AreaCase>& Areas() {
  static const std::vector<AreaCase> areas = {
      {"savana", BiomeType::SAVANA, {{{5, -54}, {19, -37}}}},
      {"forest", BiomeType::FOREST, {{{-52, 21}, {-37, 50}}, {{-35, 37}, {-21, 54}}}},
      {"jungle", BiomeType::JUNGLE, {{{-52, -50}, {-37, -21}}, {{-35, -54}, {-21, -37}}}},
      {"arctic", BiomeType::ARCTIC, {{{21, -54}, {35, -37}}, {{37, -50}, {52, -21}}}},
      {"jurassic", BiomeType::JURASSIC, {{{21, 37}, {35, 54}}, {{37, 21}, {52, 50}}}},
  };
  return areas;
}

// An island wide enough for the whole of every area's land to be grass.
const IslandStyle& WideIsland() {
  // Built once, on the first call. A test compares the address of the returned object to tell this
  // island from the zoo's, so each call has to return the same one.
  static const IslandStyle island = [] {
    IslandStyle style;
    style.name = "AreaTestWide";
    style.radius = 64.0f;
    style.seed = 3;
    return style;
  }();
  return island;
}

std::vector<GameObject*> Below(GameObject* root) {
  std::vector<GameObject*> all{root};
  // The list grows while it is walked, which is how children of children get their turn. It goes
  // by index because push_back may move the storage and would invalidate an iterator.
  for (size_t i = 0; i < all.size(); ++i)
    for (Transform* child : all[i]->transform.children()) all.push_back(child->gameObject());
  return all;
}

std::vector<GameObject*> Pieces(GameObject* area) {
  std::vector<GameObject*> pieces;
  // Direct children only: a piece made of several objects counts once, under the name of its top
  // object.
  for (Transform* child : area->transform.children()) pieces.push_back(child->gameObject());
  return pieces;
}

bool InLand(const std::vector<LandRect>& land, glm::vec2 p, float margin) {
  // Edges count as inside, and the point's y is compared as world z. The margin widens each
  // rectangle on all sides: in the forest, (-36, 40) falls in the gap between the two rectangles
  // and is outside with margin 0, but margin 1 stretches the first one's edge from -37 to -36 and
  // takes it in.
  for (const LandRect& r : land)
    if (p.x >= r.min.x - margin && p.x <= r.max.x + margin && p.y >= r.min.y - margin && p.y <= r.max.y + margin)
      return true;
  return false;
}

float InsideGrass(const IslandStyle& island, glm::vec2 p) {
  // Distance left to the edge of the grass along the line from the island's centre through the
  // point, negative once past it. A point 40 from the centre, where the grass reaches 45, gives 5.
  return GrassRadius(island, std::atan2(p.y, p.x)) - glm::length(p);
}

// Walkable ground the keeper could be sent onto: a collider on the "Walkable" layer or a
// source of the walkable mesh.
std::string WalkableGround(GameObject* root) {
  // Returns the first offender by name and reason, or an empty string, so that a failed comparison
  // with "" prints which object broke the rule. The root itself is examined too.
  for (GameObject* object : Below(root)) {
    if (object->GetComponent<NavMeshSource>()) return object->name + " is a walkable-mesh source";
    // The layer alone is enough to be reported, with or without a collider on the object.
    if (object->layer == Layer::Walkable) return object->name + " is on the Walkable layer";
  }
  return {};
}

class BiomeAreaTest : public HeadlessFixture {
 protected:
  void SetUp() override { LoadEmptyScene(); }

  // The Jurassic corner has a builder of its own; the other biomes share one. A test that needs
  // the area hidden or shown from the start passes its own holder, otherwise a new one is made for
  // each call.
  GameObject* Build(const AreaCase& area, uint64_t seed, const IslandStyle& island, GameObject* holder = nullptr) {
    if (!holder) holder = scene().Create(std::string(area.label) + "Holder");
    return area.biome == BiomeType::JURASSIC ? BuildJurassicCorner(scene(), holder, area.land, seed, island)
                                             : BuildBiomeArea(scene(), holder, area.biome, area.land, seed, island);
  }
};

TEST_F(BiomeAreaTest, PiecesKeepToTheirLandOnTheGrassApartAndOffTheKeepersGround) {
  for (const IslandStyle* island : {&WideIsland(), &ZooIsland()})
    for (const AreaCase& area : Areas()) {
      SCOPED_TRACE(std::string(area.label) + " on " + island->name);
      GameObject* root = Build(area, 7, *island);
      std::vector<GameObject*> pieces = Pieces(root);
      // The lower limits on pieces and kinds apply to the wide island only. On the zoo's island
      // the 1.5 margin to the shore can leave less room, so there only the upper limit of 60
      // holds.
      if (island == &WideIsland()) {
        EXPECT_GE(pieces.size(), 25u);
        EXPECT_LE(pieces.size(), 60u);
        std::set<std::string> kinds;
        for (GameObject* piece : pieces) kinds.insert(piece->name);
        EXPECT_TRUE(kinds.count("Ground") && kinds.count("Fence")) << "its own ground and a fence";
        EXPECT_GE(kinds.size(), 6u) << "plants, rocks and more besides";
      }
      EXPECT_LE(pieces.size(), 60u);
      EXPECT_EQ(WalkableGround(root), "");

      for (GameObject* piece : pieces) {
        SCOPED_TRACE(piece->name);
        glm::vec3 at = piece->transform.position();
        // This checks where the piece is placed; the vertex loop below checks how far its drawn
        // shape reaches, since a piece placed inside can still lean over the border.
        EXPECT_TRUE(InLand(area.land, {at.x, at.z}, 0.0f)) << "at (" << at.x << ", " << at.z << ")";
        EXPECT_GE(InsideGrass(*island, {at.x, at.z}), 1.5f) << "at (" << at.x << ", " << at.z << ")";
        EXPECT_GE(at.y, GROUND_HEIGHT);
        EXPECT_LT(at.y, GROUND_HEIGHT + 0.05f) << "stands on the grass";
        for (auto* renderer : piece->GetComponentsInChildren<MeshRenderer>(true)) {
          const Mesh* mesh = MeshLibrary::Get(renderer->mesh);
          ASSERT_NE(mesh, nullptr);
          glm::mat4 toWorld = renderer->transform().localToWorldMatrix();
          // The loop only gathers the worst case, a flag for leaving the land and the smallest
          // distance to the shore, so that a bad mesh fails once and not once per vertex.
          float outside = 0.0f, offGrass = 1e9f;
          for (const Vertex& v : mesh->vertices) {
            glm::vec3 p = toWorld * glm::vec4(v.position, 1.0f);
            if (!InLand(area.land, {p.x, p.z}, 0.0f)) outside = 1.0f;
            offGrass = std::min(offGrass, InsideGrass(*island, {p.x, p.z}));
          }
          EXPECT_EQ(outside, 0.0f) << "reaches out of its land";
          EXPECT_GE(offGrass, 1.5f) << "reaches towards the shore";
        }
      }

      // Standing pieces never share ground: two are at least as far apart as half their
      // narrowest widths together. The flat ground patches lie under them.
      std::vector<std::pair<glm::vec2, float>> standing;
      for (GameObject* piece : pieces) {
        if (piece->name == "Ground" || piece->name == "Patch") continue;
        Bounds b = piece->GetComponentInChildren<MeshRenderer>(true)->bounds();
        glm::vec3 at = piece->transform.position();
        // The smaller of the x and z extents stands for the piece's size, so a long fence is not
        // treated as a wide disc. Extents of 0.6 and 1.0 require the two positions to be at least
        // 0.8 apart. Each piece is compared with those already listed, which covers every pair
        // once.
        float narrow = std::min(b.extents.x, b.extents.z);
        for (const auto& [other, otherNarrow] : standing)
          EXPECT_GE(glm::length(other - glm::vec2(at.x, at.z)), 0.5f * (narrow + otherNarrow))
              << piece->name << " at (" << at.x << ", " << at.z << ") sits on another piece";
        standing.push_back({{at.x, at.z}, narrow});
      }
    }
}

TEST_F(BiomeAreaTest, TheSameSeedBuildsTheSameAreaAndAnotherSeedAnother) {
  // Turns an area into comparable text, one line per piece in child order, with position, rotation
  // and scale at the six decimals of std::to_string. The order of the pieces is therefore part of
  // what a seed must reproduce.
  auto layout = [&](const AreaCase& area, uint64_t seed) {
    std::vector<std::string> lines;
    for (GameObject* piece : Pieces(Build(area, seed, WideIsland()))) {
      const Transform& t = piece->transform;
      lines.push_back(piece->name + " " + std::to_string(t.localPosition.x) + " " + std::to_string(t.localPosition.z) +
                      " " + std::to_string(t.localRotation.y) + " " + std::to_string(t.localScale.x));
    }
    return lines;
  };
  for (const AreaCase& area : Areas()) {
    SCOPED_TRACE(area.label);
    std::vector<std::string> first = layout(area, 11);
    EXPECT_EQ(first, layout(area, 11));
    // One differing line is enough here; another seed need not move every piece.
    EXPECT_NE(first, layout(area, 12));
  }
}

// An area shown with the scene stands still at full size; the same area opening during play
// pops in piece by piece when the world manager starts its animations, and comes to rest at
// full size.
TEST_F(BiomeAreaTest, AnAreaOpeningDuringPlayPopsInAndComesToRestAtFullSize) {
  const AreaCase& forest = Areas()[1];
  GameObject* shownAtStart = scene().Create("ShownAtStart");
  GameObject* standing = Build(Areas()[0], 3, WideIsland(), shownAtStart);
  GameObject* holder = scene().Create("ForestHolder");
  // Switched off before the area is built, so the forest is not yet on show when the world manager
  // starts, while the savanna's holder stays active throughout.
  holder->SetActive(false);
  GameObject* area = Build(forest, 3, WideIsland(), holder);

  auto* world = scene().Create("World")->AddComponent<WorldManager>();
  world->ForestHolder = holder;
  // The forest must be unlocked only after this point, because that is what makes it an area
  // opening during play and not one already open at the start.
  ASSERT_TRUE(StepUntil([&] { return world->initialized; }, 120));

  struct Rest {
    Ref<GameObject> piece;
    glm::vec3 scale;
    // The starting values lie beyond any real ratio, so the first frame measured replaces both.
    float smallest = 1e9f, largest = 0.0f;
  };
  std::vector<Rest> rests;
  for (GameObject* piece : Pieces(area)) {
    SCOPED_TRACE(piece->name);
    auto* animation = piece->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    const AnimationClip* reveal = animation->GetClip(REVEAL_CLIP);
    ASSERT_NE(reveal, nullptr);
    EXPECT_GE(reveal->length, 0.4f);
    EXPECT_LE(reveal->length, 0.8f);
    EXPECT_FALSE(animation->playAutomatically);
    // The built scale is read while the area is still hidden, before the reveal changes it; the
    // later ratios are measured against it.
    rests.push_back({piece, piece->transform.localScale});
  }
  std::vector<glm::vec3> built;
  for (GameObject* piece : Pieces(standing)) built.push_back(piece->transform.localScale);
  Step(30);
  for (size_t i = 0; i < built.size(); ++i) {
    GameObject* piece = Pieces(standing)[i];
    EXPECT_FALSE(piece->GetComponent<Animation>()->IsPlaying()) << piece->name;
    EXPECT_EQ(piece->transform.localScale, built[i]) << piece->name;
  }

  // A species is unlocked through the setting that carries its name. Opening the biome takes its
  // first species set to 1 and then a call to InitBiomes.
  settings().SetInt(std::string(NameOf(BiomeManager::SpeciesOf(BiomeType::FOREST).front())), 1);
  world->InitBiomes();
  ASSERT_TRUE(holder->activeSelf());
  // Checked before any step: the scale has to be brought down by InitBiomes itself, as the
  // animation would only do so from the next step on.
  for (const Rest& rest : rests)
    EXPECT_LT(rest.piece->transform.localScale.x, 0.05f * rest.scale.x)
        << rest.piece->name << " would be drawn at full size in the frame that shows it";
  std::set<float> delays;
  // These steps have to outlast the longest clip, at most 0.8 s by the check above, or the pieces
  // would still be moving when their resting size is tested.
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    for (Rest& rest : rests) {
      float ratio = rest.piece->transform.localScale.x / rest.scale.x;
      rest.smallest = std::min(rest.smallest, ratio);
      rest.largest = std::max(rest.largest, ratio);
    }
  }
  for (const Rest& rest : rests) {
    SCOPED_TRACE(rest.piece->name);
    EXPECT_LT(rest.smallest, 0.25f) << "pops up from next to nothing";
    EXPECT_GT(rest.largest, 1.05f) << "a little past its size";
    glm::vec3 scale = rest.piece->transform.localScale;
    // The tolerance is relative to the piece: a scale vector of length 2 may be off by less than
    // 0.0002.
    EXPECT_LT(glm::length(scale - rest.scale), 1e-4f * glm::length(rest.scale)) << "rests at full size";
    EXPECT_FALSE(rest.piece->GetComponent<Animation>()->IsPlaying());
    // The turn a piece takes is read from the length of its clip, so more than three distinct
    // lengths stand for pieces that do not all finish together.
    delays.insert(rest.piece->GetComponent<Animation>()->GetClip(REVEAL_CLIP)->length);
  }
  EXPECT_GT(delays.size(), 3u) << "the pieces pop in turn, not all at once";
}

// Back from a hunt, the zoo comes up with its world already initialised before the areas are
// set: an area opened on an earlier visit is shown as it stands, silently; only an area that
// opens during this visit pops in with the unlock sound.
TEST_F(BiomeAreaTest, OnAReturnOpenedAreasStandStillAndOnlyOneOpenedInThisVisitPopsIn) {
  // Added to the engine so that the test can count how often a cue was played.
  AudioSystem audio{true};
  engine().AddSystem(&audio);
  GameManager::wasPlayerConnected = true;
  // Set before the world manager exists, which is what makes the forest an area opened on an
  // earlier visit. The jungle's species is set only later, after the first InitBiomes.
  settings().SetInt(std::string(NameOf(BiomeManager::SpeciesOf(BiomeType::FOREST).front())), 1);
  // Both holders are filled and switched off and the world manager gets them before EndBuild, so a
  // single step afterwards must be enough for it to be initialised.
  scene().BeginBuild();
  SetUpAudioManager(*scene().Create("AudioManager")->AddComponent<AudioManager>());
  GameObject* forestHolder = scene().Create("ForestHolder");
  GameObject* forest = Build(Areas()[1], 3, WideIsland(), forestHolder);
  forestHolder->SetActive(false);
  GameObject* jungleHolder = scene().Create("JungleHolder");
  GameObject* jungle = Build(Areas()[2], 3, WideIsland(), jungleHolder);
  jungleHolder->SetActive(false);
  auto* world = scene().Create("World")->AddComponent<WorldManager>();
  world->ForestHolder = forestHolder;
  world->JungleHolder = jungleHolder;
  scene().EndBuild();
  Step();
  ASSERT_TRUE(world->initialized) << "a return skips the mesh build";

  // Compares scales exactly, without a tolerance. The recorded scales are matched by index, so
  // they must come from Pieces on the same area.
  auto standStill = [](GameObject* area, const std::vector<glm::vec3>& built) {
    std::vector<GameObject*> pieces = Pieces(area);
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_FALSE(pieces[i]->GetComponent<Animation>()->IsPlaying()) << pieces[i]->name;
      EXPECT_EQ(pieces[i]->transform.localScale, built[i]) << pieces[i]->name;
    }
  };
  std::vector<glm::vec3> forestBuilt, jungleBuilt;
  for (GameObject* piece : Pieces(forest)) forestBuilt.push_back(piece->transform.localScale);
  for (GameObject* piece : Pieces(jungle)) jungleBuilt.push_back(piece->transform.localScale);

  world->InitBiomes();
  EXPECT_TRUE(forestHolder->activeSelf());
  EXPECT_FALSE(jungleHolder->activeSelf());
  // Tested at once and again after 30 steps, to catch both a scale changed by InitBiomes and an
  // animation that starts late.
  standStill(forest, forestBuilt);
  Step(30);
  standStill(forest, forestBuilt);
  EXPECT_EQ(audio.PlayCount("UnlockPlatform"), 0);

  settings().SetInt(std::string(NameOf(BiomeManager::SpeciesOf(BiomeType::JUNGLE).front())), 1);
  // The second call finds the forest already showing and must open only the jungle, without
  // replaying the forest's reveal.
  world->InitBiomes();
  EXPECT_TRUE(jungleHolder->activeSelf());
  Step();
  for (GameObject* piece : Pieces(jungle)) EXPECT_TRUE(piece->GetComponent<Animation>()->IsPlaying()) << piece->name;
  // One sound for the whole area, not one per piece, and the count must still be 1 after the
  // reveal has ended.
  EXPECT_EQ(audio.PlayCount("UnlockPlatform"), 1);
  Step(60);
  standStill(forest, forestBuilt);
  // Exact equality again, so the reveal has to end on precisely the built scale, a stricter demand
  // than the tolerance in the test before.
  standStill(jungle, jungleBuilt);
  EXPECT_EQ(audio.PlayCount("UnlockPlatform"), 1);
}

// ---------------------------------------------------------------------------------------------

class FloorDressingTest : public HeadlessFixture {
 protected:
  void SetUp() override { LoadEmptyScene(); }
};

bool InQuadrantBand(float lo, float hi, float near, float far) {
  // The whole interval must lie on one side of zero, within the band or its mirror image: with 1.3
  // and 3.0, both 1.5..2.8 and -2.8..-1.5 pass, while -0.5..2.0 fails because it crosses the
  // middle. Asking this of x and z together leaves four corner squares.
  return (lo >= near && hi <= far) || (lo >= -far && hi <= -near);
}

// A floor's dressing keeps to its four corner squares, clear of the path cross, of the points
// where neighbouring pads test the ground and of the cell's edge; whatever the keeper walks
// round is a small solid with its footprint cut from the walkable mesh.
TEST_F(FloorDressingTest, DressingKeepsToTheCornersAndLeavesTheGroundWalkable) {
  // Away from the origin on purpose of the checks below, which subtract it: a piece placed in
  // world coordinates instead of relative to its floor would miss the corners.
  const glm::vec3 cell{16.0f, GROUND_HEIGHT, -8.0f};
  const glm::vec2 samples[] = {{3.5f, 3.5f}, {-3.5f, 3.5f}, {3.5f, -3.5f}, {-3.5f, -3.5f},
                               {4.0f, 0.0f}, {-4.0f, 0.0f}, {0.0f, 4.0f},  {0.0f, -4.0f}};
  std::set<std::string> layouts;
  // Two floor types, five biomes and 24 seeds make 240 floors, each held to the same rules.
  for (PLATFORM_TYPE type : {PLATFORM_TYPE::DEFAULT, PLATFORM_TYPE::DECORATION})
    for (BiomeType biome :
         {BiomeType::SAVANA, BiomeType::FOREST, BiomeType::JUNGLE, BiomeType::ARCTIC, BiomeType::JURASSIC})
      for (uint64_t seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE(fmt::format("{} {} seed {}", NameOf(type), NameOf(biome), seed));
        GameObject* ground = scene().Create("Ground");
        ground->transform.localPosition = cell;
        DressFloor(scene(), ground, type, biome, seed);
        std::vector<GameObject*> items = Pieces(ground);
        ASSERT_FALSE(items.empty());
        EXPECT_LE(items.size(), 8u);
        EXPECT_EQ(WalkableGround(ground), "");

        std::string layout;
        std::set<std::string> names;
        for (GameObject* item : items) {
          names.insert(item->name);
          glm::vec3 at = item->transform.position() - cell;
          // Rounded to two decimals, and without the floor type or biome, so floors that match in
          // pieces and places count as one layout even across biomes.
          layout += fmt::format("{} {:.2f} {:.2f};", item->name, at.x, at.z);
          EXPECT_NEAR(at.y, FLOOR_TOP, 1e-5f) << item->name << " stands on the tile";
          Bounds b = item->GetComponent<MeshRenderer>()->bounds();
          glm::vec3 lo = b.min() - cell, hi = b.max() - cell;
          EXPECT_TRUE(InQuadrantBand(lo.x, hi.x, 1.3f, 3.0f) && InQuadrantBand(lo.z, hi.z, 1.3f, 3.0f))
              << item->name << " spans x " << lo.x << ".." << hi.x << ", z " << lo.z << ".." << hi.z;
          for (glm::vec2 p : samples)
            EXPECT_FALSE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.z && p.y <= hi.z)
                << item->name << " covers a sample point";

          auto* box = item->GetComponent<BoxCollider>();
          // An item without a box collider is mere decoration the keeper can pass through, so the
          // rules for solids do not apply to it.
          if (!box) continue;
          EXPECT_FALSE(box->isTrigger);
          EXPECT_NE(item->GetComponent<NavMeshObstacleBox>(), nullptr) << item->name << " is solid but not cut out";
          glm::vec3 c0 = item->transform.TransformPoint(box->center - box->size * 0.5f) - cell;
          glm::vec3 c1 = item->transform.TransformPoint(box->center + box->size * 0.5f) - cell;
          // Two opposite corners of the box are carried into the cell's space. Turning an item can
          // swap which corner is the lower one, so they are sorted per axis again.
          glm::vec3 solidLo = glm::min(c0, c1), solidHi = glm::max(c0, c1);
          // The band for solids is 0.1 narrower on each side than the one for what is drawn.
          EXPECT_TRUE(InQuadrantBand(solidLo.x, solidHi.x, 1.4f, 2.9f) &&
                      InQuadrantBand(solidLo.z, solidHi.z, 1.4f, 2.9f))
              << item->name << " is solid over x " << solidLo.x << ".." << solidHi.x << ", z " << solidLo.z << ".."
              << solidHi.z;
        }
        if (type == PLATFORM_TYPE::DEFAULT)
          EXPECT_TRUE(names.count("LampPost") || names.count("Bench")) << "a light or a seat on every floor";
        else
          EXPECT_TRUE(names.count("Fountain") || names.count("Statue")) << "a centrepiece in every garden";
        layouts.insert(layout);
        // All floors stand on the same cell, so each one is removed, with a step after it, before
        // the next is dressed.
        scene().Destroy(ground);
        Step();
      }
  // Over 40 different layouts among the 240 floors: repeats are allowed, but a seed that was
  // ignored would leave ten at most, one per type and biome.
  EXPECT_GT(layouts.size(), 40u) << "floors vary with their seed";
}

TEST_F(FloorDressingTest, EnclosureFloorsAreLeftBare) {
  GameObject* ground = scene().Create("Ground");
  DressFloor(scene(), ground, PLATFORM_TYPE::ENCLOSURE, BiomeType::SAVANA, 1);
  EXPECT_EQ(ground->transform.childCount(), 0u);
}

}  // namespace
}  // namespace lumora
