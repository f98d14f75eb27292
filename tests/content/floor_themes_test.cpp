// The themed floors of the real zoo: where their dressing stands, which theme each floor takes
// and how the themes mix across the grid.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/zoo/floor_dressing.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"
#include "world/platform.h"

namespace lumora {
namespace {

constexpr float HALF_CELL = 4.0f;
constexpr float EDGE_MARGIN = 1.0f;

struct DressedFloor {
  glm::ivec2 cell{0};
  glm::vec2 centre{0.0f};
  std::vector<GameObject*> paths;  // the floor's walkable-mesh sources other than the tile
  std::vector<GameObject*> items;  // its dressing
  bool cleared = false;            // the helicopter's pad took some of it away
};

// Every dressed floor of the zoo: the floor pads (not the pens, not the decoration gardens) and
// the boulevard, bought or not (the dressing is built with the pad and shown when bought).
std::vector<DressedFloor> ZooFloors(Scene& zoo) {
  std::vector<GameObject*> grounds;
  for (Platform* platform : zoo.FindObjectsOfType<Platform>(true))
    if (platform->platformType == PLATFORM_TYPE::DEFAULT)
      grounds.push_back(FindBelow(platform->gameObject(), "Ground"));
  if (GameObject* boulevard = zoo.Find("Boulevard"))
    for (Transform* floor : boulevard->transform.children()) grounds.push_back(floor->gameObject());
  std::vector<DressedFloor> floors;
  for (GameObject* ground : grounds) {
    if (!ground) continue;
    DressedFloor f;
    glm::vec3 at = ground->transform.position();
    f.centre = {at.x, at.z};
    f.cell = FloorCellOf(at);
    for (Transform* child : ground->transform.children()) {
      // What the helicopter's pad cleared away is switched off, on its way out.
      if (!child->gameObject()->activeSelf()) {
        f.cleared = true;
        continue;
      }
      (child->gameObject()->GetComponent<NavMeshSource>() ? f.paths : f.items).push_back(child->gameObject());
    }
    floors.push_back(f);
  }
  return floors;
}

// The theme a player would read off a floor's pieces.
std::string ThemeSeen(const DressedFloor& f) {
  std::multiset<std::string> names;
  for (GameObject* item : f.items) names.insert(item->name);
  if (names.count("Pond")) return "Pond";
  if (names.count("Slide") && names.count("SeeSaw") && names.count("Sandpit")) return "Playground";
  if (names.count("Kiosk") && names.count("CafeTable")) return "Kiosk";
  if (names.count("Bench") >= 4 && names.count("LampPost") >= 2) return "RestSquare";
  if (names.count("RoundTree") && names.count("LampPost")) return "Garden";
  return "?";
}

std::string Layout(const DressedFloor& f) {
  std::string layout;
  for (GameObject* item : f.items) {
    glm::vec3 at = item->transform.position();
    layout += fmt::format("{} {:.3f} {:.3f};", item->name, at.x, at.z);
  }
  return layout;
}

class FloorThemesTest : public HeadlessFixture {
 protected:
  Scene& LoadZoo(uint64_t runSeed) {
    Random::InitState(runSeed);
    if (!loaded_) {
      loaded_ = true;
      return LoadGameScene(0);
    }
    engine().LoadSceneNow(0);
    return *engine().scenes().GetActiveScene();
  }

 private:
  bool loaded_ = false;
};

// Every piece stands inside its cell at least a unit in from the edge, covers none of the
// visitors' paths and is drawn only: no walkable-mesh source, and the themes' pieces are no
// obstacle either (the lamps, benches and trees keep their small solid trunks).
TEST_F(FloorThemesTest, DressingStandsInsideItsCellAndOffThePaths) {
  Scene& zoo = LoadZoo(1);
  std::vector<DressedFloor> floors = ZooFloors(zoo);
  ASSERT_GE(floors.size(), 20u);
  const std::set<std::string> solidKinds = {"LampPost", "Bench", "RoundTree"};
  for (const DressedFloor& f : floors) {
    SCOPED_TRACE(fmt::format("floor at cell {} {} ({})", f.cell.x, f.cell.y, ThemeSeen(f)));
    ASSERT_FALSE(f.paths.empty());
    ASSERT_FALSE(f.items.empty());
    for (GameObject* item : f.items) {
      auto* renderer = item->GetComponent<MeshRenderer>();
      ASSERT_TRUE(renderer) << item->name;
      Bounds b = renderer->bounds();
      glm::vec2 lo = glm::vec2(b.min().x, b.min().z) - f.centre, hi = glm::vec2(b.max().x, b.max().z) - f.centre;
      constexpr float INSIDE = HALF_CELL - EDGE_MARGIN + 1e-3f;
      EXPECT_TRUE(lo.x >= -INSIDE && lo.y >= -INSIDE && hi.x <= INSIDE && hi.y <= INSIDE)
          << item->name << " spans x " << lo.x << ".." << hi.x << ", z " << lo.y << ".." << hi.y;
      for (GameObject* path : f.paths) {
        Bounds p = path->GetComponent<MeshRenderer>()->bounds();
        bool overlaps =
            b.min().x < p.max().x && p.min().x < b.max().x && b.min().z < p.max().z && p.min().z < b.max().z;
        EXPECT_FALSE(overlaps) << item->name << " lies on " << path->name;
      }
      EXPECT_EQ(item->GetComponent<NavMeshSource>(), nullptr) << item->name;
      if (!solidKinds.count(item->name)) {
        EXPECT_EQ(item->GetComponent<BoxCollider>(), nullptr) << item->name;
      }
    }
  }
}

// The theme follows the cell: a second run with another seed dresses every floor alike, every
// floor shows the theme of its cell, all five themes are there and neighbours mostly differ.
TEST_F(FloorThemesTest, ThemesFollowTheGridWhateverTheRunsSeedAndNeighboursDiffer) {
  std::map<std::pair<int, int>, std::string> themes, layouts;
  for (const DressedFloor& f : ZooFloors(LoadZoo(1))) {
    SCOPED_TRACE(fmt::format("floor at cell {} {}", f.cell.x, f.cell.y));
    layouts[{f.cell.x, f.cell.y}] = Layout(f);
    if (f.cleared) continue;  // by the helicopter's pad, too little is left to read
    std::string seen = ThemeSeen(f);
    EXPECT_EQ(seen, FloorThemeName(FloorThemeAt(f.cell)));
    themes[{f.cell.x, f.cell.y}] = seen;
  }
  std::set<std::string> kinds;
  for (const auto& [cell, theme] : themes) kinds.insert(theme);
  EXPECT_EQ(kinds.size(), static_cast<size_t>(FLOOR_THEME_COUNT));

  std::map<std::pair<int, int>, std::string> again;
  for (const DressedFloor& f : ZooFloors(LoadZoo(987654321))) again[{f.cell.x, f.cell.y}] = Layout(f);
  EXPECT_EQ(again, layouts) << "another run's seed dresses the floors alike";

  int pairs = 0, differing = 0;
  for (const auto& [cell, theme] : themes)
    for (std::pair<int, int> next : {std::pair{cell.first + 1, cell.second}, std::pair{cell.first, cell.second + 1}}) {
      auto other = themes.find(next);
      if (other == themes.end()) continue;
      ++pairs;
      if (other->second != theme) ++differing;
    }
  ASSERT_GE(pairs, 10);
  EXPECT_GE(differing * 10, pairs * 7) << differing << " of " << pairs << " neighbouring floors differ";
}

}  // namespace
}  // namespace lumora
