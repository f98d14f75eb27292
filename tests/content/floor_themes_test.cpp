// The themed floors of the real zoo: where their dressing stands, which theme each floor takes
// and how the themes mix across the grid; and the paths of a garden's roundabout and of a paved
// square, which keep every edge of their floor joined to the others for the visitors.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/models/island.h"
#include "content/zoo/floor_dressing.h"
#include "content/zoo/pads.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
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
  bool decoration = false;         // a decoration pad's garden, of no floor theme
};

// Every dressed floor of the zoo: the floor pads and decoration gardens (not the pens) and the
// boulevard, bought or not (the dressing is built with the pad and shown when bought).
std::vector<DressedFloor> ZooFloors(Scene& zoo) {
  std::vector<std::pair<GameObject*, bool>> grounds;
  for (Platform* platform : zoo.FindObjectsOfType<Platform>(true))
    if (platform->platformType != PLATFORM_TYPE::ENCLOSURE)
      grounds.emplace_back(FindBelow(platform->gameObject(), "Ground"),
                           platform->platformType == PLATFORM_TYPE::DECORATION);
  if (GameObject* boulevard = zoo.Find("Boulevard"))
    for (Transform* floor : boulevard->transform.children()) grounds.emplace_back(floor->gameObject(), false);
  std::vector<DressedFloor> floors;
  for (auto [ground, decoration] : grounds) {
    if (!ground) continue;
    DressedFloor f;
    f.decoration = decoration;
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

// What an object's mesh covers seen from above: its triangles in world x and z, the ones seen
// edge on (the sides of solids, whose tops and bottoms cover the same ground) left out.
using Flat = std::array<glm::vec2, 3>;
std::vector<Flat> Footprint(GameObject* object) {
  std::vector<Flat> flats;
  auto* renderer = object->GetComponent<MeshRenderer>();
  const Mesh* mesh = renderer ? MeshLibrary::Get(renderer->mesh) : nullptr;
  if (!mesh) return flats;
  glm::mat4 world = object->transform.localToWorldMatrix();
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    Flat t;
    for (size_t k = 0; k < 3; ++k) {
      glm::vec4 p = world * glm::vec4(mesh->vertices[mesh->indices[i + k]].position, 1.0f);
      t[k] = {p.x, p.z};
    }
    glm::vec2 a = t[1] - t[0], b = t[2] - t[0];
    if (std::abs(a.x * b.y - a.y * b.x) > 1e-6f) flats.push_back(t);
  }
  return flats;
}

// Two triangles overlap by more than a hair: no edge's normal separates them.
bool Overlap(const Flat& a, const Flat& b) {
  constexpr float HAIR = 0.01f;
  for (const Flat* t : {&a, &b})
    for (size_t k = 0; k < 3; ++k) {
      glm::vec2 edge = (*t)[(k + 1) % 3] - (*t)[k];
      glm::vec2 axis = glm::normalize(glm::vec2(-edge.y, edge.x));
      auto span = [&](const Flat& u) {
        float p0 = glm::dot(u[0], axis), p1 = glm::dot(u[1], axis), p2 = glm::dot(u[2], axis);
        return std::pair{std::min({p0, p1, p2}), std::max({p0, p1, p2})};
      };
      auto [aLo, aHi] = span(a);
      auto [bLo, bHi] = span(b);
      if (aHi < bLo + HAIR || bHi < aLo + HAIR) return false;
    }
  return true;
}

bool Covers(const std::vector<Flat>& item, const std::vector<Flat>& path) {
  for (const Flat& i : item)
    for (const Flat& p : path)
      if (Overlap(i, p)) return true;
  return false;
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
// visitors' paths seen from above (the strips, a garden's ring, a paved square; a tree's crown
// counts) and is drawn only: no walkable-mesh source, and the themes' pieces are no obstacle
// either (the lamps, benches, trees, statues and fountains keep their small solid bases).
TEST_F(FloorThemesTest, DressingStandsInsideItsCellAndOffThePaths) {
  Scene& zoo = LoadZoo(1);
  std::vector<DressedFloor> floors = ZooFloors(zoo);
  ASSERT_GE(floors.size(), 20u);
  const std::set<std::string> solidKinds = {"LampPost", "Bench", "RoundTree", "Statue", "Fountain"};
  std::set<std::string> pathKinds;
  for (const DressedFloor& f : floors) {
    SCOPED_TRACE(
        fmt::format("floor at cell {} {} ({})", f.cell.x, f.cell.y, f.decoration ? "decoration" : ThemeSeen(f)));
    ASSERT_FALSE(f.paths.empty());
    ASSERT_FALSE(f.items.empty());
    std::vector<std::pair<GameObject*, std::vector<Flat>>> paths;
    for (GameObject* path : f.paths) {
      paths.emplace_back(path, Footprint(path));
      pathKinds.insert(path->name);
    }
    for (GameObject* item : f.items) {
      auto* renderer = item->GetComponent<MeshRenderer>();
      ASSERT_TRUE(renderer) << item->name;
      Bounds b = renderer->bounds();
      glm::vec2 lo = glm::vec2(b.min().x, b.min().z) - f.centre, hi = glm::vec2(b.max().x, b.max().z) - f.centre;
      constexpr float INSIDE = HALF_CELL - EDGE_MARGIN + 1e-3f;
      EXPECT_TRUE(lo.x >= -INSIDE && lo.y >= -INSIDE && hi.x <= INSIDE && hi.y <= INSIDE)
          << item->name << " spans x " << lo.x << ".." << hi.x << ", z " << lo.y << ".." << hi.y;
      std::vector<Flat> footprint = Footprint(item);
      ASSERT_FALSE(footprint.empty()) << item->name;
      for (const auto& [path, flats] : paths) {
        Bounds p = path->GetComponent<MeshRenderer>()->bounds();
        bool near = b.min().x < p.max().x && p.min().x < b.max().x && b.min().z < p.max().z && p.min().z < b.max().z;
        EXPECT_FALSE(near && Covers(footprint, flats))
            << item->name << " at " << item->transform.position().x - f.centre.x << " "
            << item->transform.position().z - f.centre.y << " lies on " << path->name;
      }
      EXPECT_EQ(item->GetComponent<NavMeshSource>(), nullptr) << item->name;
      if (!solidKinds.count(item->name)) {
        EXPECT_EQ(item->GetComponent<BoxCollider>(), nullptr) << item->name;
      }
    }
  }
  EXPECT_TRUE(pathKinds.count("PathRing") && pathKinds.count("PathSquare")) << "no ring or no square was checked";
}

// The theme follows the cell: a second run with another seed dresses every floor alike, every
// floor shows the theme of its cell, all five themes are there and neighbours mostly differ.
TEST_F(FloorThemesTest, ThemesFollowTheGridWhateverTheRunsSeedAndNeighboursDiffer) {
  std::map<std::pair<int, int>, std::string> themes, layouts;
  for (const DressedFloor& f : ZooFloors(LoadZoo(1))) {
    SCOPED_TRACE(fmt::format("floor at cell {} {}", f.cell.x, f.cell.y));
    layouts[{f.cell.x, f.cell.y}] = Layout(f);
    if (f.cleared || f.decoration) continue;  // by the helicopter's pad, too little is left to read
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

// One bought floor pad alone, its walkable mesh built: its paths are all the visitors have, so
// each edge's midpoint reaches the other three only if the floor's own paths are one piece.
class FloorPathsTest : public HeadlessFixture {};

TEST_F(FloorPathsTest, EveryEdgeMidpointReachesTheOtherThreeOverTheVisitorsPaths) {
  struct Case {
    const char* label;
    PLATFORM_TYPE type;
    FloorPaths paths;
    bool islandInMiddle;  // the centre is planted, no visitors' ground
  };
  const Case cases[] = {
      {"garden", PLATFORM_TYPE::DEFAULT, FloorPaths::ROUNDABOUT, true},
      {"rest square", PLATFORM_TYPE::DEFAULT, FloorPaths::SQUARE, false},
      {"decoration pad", PLATFORM_TYPE::DECORATION, FloorPaths::SQUARE, false},
  };
  const int visitorAreas = NavMesh::AreaMask({"Path", "VisitorOnly"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Scene& s = LoadEmptyScene();
    // A cell of the grid whose floor lays these paths.
    glm::ivec2 cell{0, 0};
    while (FloorPathsOf(c.type, cell) != c.paths) ++cell.x;
    ASSERT_LT(cell.x, FLOOR_THEME_COUNT);
    GameObject* zoo = s.Create("Zoo");
    auto* surface = zoo->AddComponent<NavMeshSurface>();
    PadLayout layout;
    layout.name = "Pad";
    layout.cell = glm::vec2(cell) * PAD_CELL_SIZE;
    layout.type = c.type;
    Platform* pad = BuildPad(s, zoo, layout);
    GameObject* ground = FindBelow(pad->gameObject(), "Ground");
    ASSERT_TRUE(ground);
    ASSERT_TRUE(FindBelow(ground, c.paths == FloorPaths::ROUNDABOUT ? "PathRing" : "PathSquare"));
    ground->SetActive(true);
    NavMeshRebuild rebuild = surface->UpdateNavMesh();
    ASSERT_TRUE(StepUntil([&] { return rebuild.isDone(); }, 600));

    const glm::vec3 centre{layout.cell.x, GROUND_HEIGHT + FLOOR_TOP, layout.cell.y};
    // Just inside the floor's rim, which the walkable mesh keeps clear of.
    constexpr float IN = HALF_CELL - 0.4f;
    const glm::vec3 ends[] = {centre + glm::vec3(IN, 0, 0), centre + glm::vec3(0, 0, IN), centre + glm::vec3(-IN, 0, 0),
                              centre + glm::vec3(0, 0, -IN)};
    for (const glm::vec3& from : ends)
      for (const glm::vec3& to : ends) {
        if (from == to) continue;
        SCOPED_TRACE(fmt::format("from {:.1f} {:.1f} to {:.1f} {:.1f}", from.x - centre.x, from.z - centre.z,
                                 to.x - centre.x, to.z - centre.z));
        NavMeshHit start, end;
        ASSERT_TRUE(NavMesh::SamplePosition(from, start, 0.2f, visitorAreas));
        ASSERT_TRUE(NavMesh::SamplePosition(to, end, 0.2f, visitorAreas));
        std::vector<glm::vec3> corners;
        bool complete = false;
        ASSERT_TRUE(NavMesh::CalculatePath(start.position, end.position, visitorAreas, corners, complete));
        EXPECT_TRUE(complete);
        ASSERT_FALSE(corners.empty());
        EXPECT_LT(glm::distance(corners.back(), end.position), 0.1f);
      }
    NavMeshHit middle;
    EXPECT_EQ(NavMesh::SamplePosition(centre, middle, 0.3f, visitorAreas), !c.islandInMiddle)
        << "the crossing's middle, on the visitors' ground only where no island is planted";
  }
}

}  // namespace
}  // namespace lumora
