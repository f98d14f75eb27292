#include "content/zoo/zoo_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/models/world.h"
#include "content/zoo/biome_areas.h"
#include "content/zoo/boat_dock.h"
#include "content/zoo/pads.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "visitors/boat.h"
#include "world/biome_manager.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

using P = PLATFORM_TYPE;
using R = ResourceType;

// Enclosures stand on the cells whose coordinates are both odd, so no two are neighbours: a
// pen is bought only once the ground all around it is walkable, which the floors between them
// give. The elephants are owned from the start, beside the boulevard where the keeper starts.
const std::vector<EnclosureSpot> SPOTS = {
    {{1, -1}, R::ELEPHANT},   {{1, 1}, R::LION},       {{-1, 1}, R::GIRAFFE},      {{-1, -1}, R::CAMEL},
    {{3, 1}, R::RHINOCEROS},  {{3, -1}, R::CROCODILE}, {{-1, 3}, R::BEAR},         {{1, 3}, R::DEER},
    {{-3, 1}, R::HORSE},      {{-3, 3}, R::WOLF},      {{-5, 1}, R::BOAR},         {{-3, -1}, R::CHIMPANZEE},
    {{-1, -3}, R::TIGER},     {{-3, -3}, R::GORILLA},  {{-5, -1}, R::PANTHER},     {{-1, -5}, R::SNAKE},
    {{1, -3}, R::PENGUIN},    {{3, -3}, R::POLARBEAR}, {{5, -1}, R::ARCTICWOLF},   {{3, 3}, R::STEGOSAURUS},
    {{1, 5}, R::TRICERATOPS}, {{5, 1}, R::TREX},       {{-1, 5}, R::VELOCIRAPTOR},
};

// The plaza and the boulevard: the column of cells x = 0 from the plaza down to the pier.
constexpr int PLAZA_ROW = 0;
constexpr int BOULEVARD_LAST_ROW = -7;
bool IsFixedCell(glm::ivec2 c) { return c.x == 0 && c.y <= PLAZA_ROW && c.y >= BOULEVARD_LAST_ROW; }

// The first pad the player is pointed at: the cheapest, just ahead of the start beside the plaza.
constexpr glm::ivec2 FIRST_PAD_TO_BUY{1, 0};

const glm::ivec2 NEIGHBOURS[8] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

glm::vec2 CellCentre(glm::ivec2 c) { return glm::vec2(c) * PAD_CELL_SIZE; }

BiomeType BiomeOf(ResourceType species) {
  for (BiomeType b : {BiomeType::SAVANA, BiomeType::FOREST, BiomeType::JUNGLE, BiomeType::ARCTIC, BiomeType::JURASSIC})
    if (BiomeManager::IsOfGivenBiome(species, b)) return b;
  return BiomeType::SAVANA;
}

struct FloorCell {
  glm::ivec2 cell;
  BiomeType biome;
};

// Every floor: the cells around the enclosures, off the boulevard, in row order; each takes
// the biome of the first enclosure it borders.
std::vector<FloorCell> Floors() {
  std::map<std::pair<int, int>, BiomeType> floors;
  std::set<std::pair<int, int>> spots;
  for (const EnclosureSpot& s : SPOTS) spots.insert({s.cell.x, s.cell.y});
  for (const EnclosureSpot& s : SPOTS)
    for (glm::ivec2 d : NEIGHBOURS) {
      glm::ivec2 c = s.cell + d;
      if (IsFixedCell(c) || spots.count({c.x, c.y})) continue;
      floors.emplace(std::make_pair(c.x, c.y), BiomeOf(s.species));
    }
  std::vector<FloorCell> out;
  for (const auto& [c, biome] : floors) out.push_back({{c.first, c.second}, biome});
  return out;
}

// The enclosure's front faces the walkway nearest the plaza (the boulevard first).
float FrontYaw(glm::ivec2 cell) {
  glm::ivec2 best{0, 0};
  float bestKey = 1e9f;
  for (int k = 0; k < 4; ++k) {
    glm::ivec2 n = cell + NEIGHBOURS[k];
    float key = (IsFixedCell(n) ? 0.0f : 1000.0f) + glm::length(glm::vec2(n));
    if (key < bestKey) bestKey = key, best = NEIGHBOURS[k];
  }
  // The pad's local +z turned by yaw: (sin yaw, cos yaw).
  return glm::degrees(std::atan2(static_cast<float>(best.x), static_cast<float>(best.y)));
}

std::string SpeciesTitle(ResourceType species) {
  std::string name(NameOf(species));
  std::transform(name.begin() + 1, name.end(), name.begin() + 1, [](unsigned char ch) { return std::tolower(ch); });
  return name;
}

// The biome areas, on the free land of the island's corners around the zoo's diamond.
struct AreaPlan {
  BiomeType biome;
  const char* holder;
  std::vector<LandRect> land;
};

const std::vector<AreaPlan>& AreaPlans() {
  static const std::vector<AreaPlan> plans = {
      {BiomeType::SAVANA, "SavanaHolder", {{{5.0f, -54.0f}, {19.0f, -37.0f}}}},
      {BiomeType::FOREST, "ForestHolder", {{{-52.0f, 21.0f}, {-37.0f, 50.0f}}, {{-35.0f, 37.0f}, {-21.0f, 54.0f}}}},
      {BiomeType::JUNGLE, "JungleHolder", {{{-52.0f, -50.0f}, {-37.0f, -21.0f}}, {{-35.0f, -54.0f}, {-21.0f, -37.0f}}}},
      {BiomeType::ARCTIC, "ArcticHolder", {{{21.0f, -54.0f}, {35.0f, -37.0f}}, {{37.0f, -50.0f}, {52.0f, -21.0f}}}},
  };
  return plans;
}

const std::vector<LandRect> JURASSIC_CORNER = {{{21.0f, 37.0f}, {35.0f, 54.0f}}, {{37.0f, 21.0f}, {52.0f, 50.0f}}};

bool InRects(const std::vector<LandRect>& rects, glm::vec2 p, float margin) {
  for (const LandRect& r : rects)
    if (p.x > r.min.x - margin && p.x < r.max.x + margin && p.y > r.min.y - margin && p.y < r.max.y + margin)
      return true;
  return false;
}

}  // namespace

const std::vector<EnclosureSpot>& ZooEnclosureSpots() { return SPOTS; }

bool IsZooGround(glm::vec2 xz) {
  static const std::vector<LandRect> ground = [] {
    std::vector<LandRect> rects;
    auto cellRect = [](glm::ivec2 c) {
      glm::vec2 m = CellCentre(c);
      return LandRect{m - glm::vec2(PAD_CELL_SIZE * 0.5f), m + glm::vec2(PAD_CELL_SIZE * 0.5f)};
    };
    for (const EnclosureSpot& s : SPOTS) rects.push_back(cellRect(s.cell));
    for (const FloorCell& f : Floors()) rects.push_back(cellRect(f.cell));
    for (int row = BOULEVARD_LAST_ROW; row <= PLAZA_ROW; ++row) rects.push_back(cellRect({0, row}));
    return rects;
  }();
  return InRects(ground, xz, 1.0f);
}

bool IsZooLand(glm::vec2 xz) {
  if (IsZooGround(xz)) return true;
  for (const AreaPlan& a : AreaPlans())
    if (InRects(a.land, xz, 1.0f)) return true;
  return InRects(JURASSIC_CORNER, xz, 1.0f);
}

void BuildZooLayout(Scene& scene, WorldManager& world) {
  GameObject* root = world.gameObject();
  // Bought floors under the world manager are walkable-mesh sources of this surface.
  root->AddComponent<NavMeshSurface>();

  // The plaza and the boulevard, owned from the start.
  GameObject* boulevard = scene.Create("Boulevard", root);
  for (int row = PLAZA_ROW; row >= BOULEVARD_LAST_ROW; --row)
    BuildFixedFloor(scene, boulevard, row == PLAZA_ROW ? "Plaza" : fmt::format("Boulevard_{}", -row),
                    CellCentre({0, row}), BiomeType::SAVANA, static_cast<uint64_t>(100 - row));

  GameObject* pads = scene.Create("Pads", root);
  for (const FloorCell& f : Floors()) {
    // Crossroads between four pens are gardens; the walkways in front of the pens are floors.
    bool crossroads = f.cell.x % 2 == 0 && f.cell.y % 2 == 0;
    PadLayout layout;
    layout.name = fmt::format("Pad_{}_{}", f.cell.x, f.cell.y);
    layout.cell = CellCentre(f.cell);
    layout.type = crossroads ? P::DECORATION : P::DEFAULT;
    layout.biome = f.biome;
    Platform* pad = BuildPad(scene, pads, layout);
    if (f.cell == FIRST_PAD_TO_BUY) world.firstPlatformToBuy = pad;
  }
  UIEnclosManager* enclosPanel = scene.FindObjectOfType<UIEnclosManager>(true);
  for (const EnclosureSpot& s : SPOTS) {
    PadLayout layout;
    layout.name = fmt::format("EnclosurePad_{}", SpeciesTitle(s.species));
    layout.cell = CellCentre(s.cell);
    layout.type = P::ENCLOSURE;
    layout.species = s.species;
    layout.biome = BiomeOf(s.species);
    layout.yaw = FrontYaw(s.cell);
    layout.defaultActive = s.species == R::ELEPHANT;
    BuildPad(scene, pads, layout, enclosPanel);
  }

  GameObject* biomes = scene.Create("Biomes", root);
  for (const AreaPlan& plan : AreaPlans()) {
    GameObject* holder = scene.Create(plan.holder, biomes);
    BuildBiomeArea(scene, holder, plan.biome, plan.land, 500 + static_cast<uint64_t>(plan.biome));
    holder->SetActive(plan.biome == BiomeType::SAVANA);
    switch (plan.biome) {
      case BiomeType::SAVANA: world.SavanaHolder = holder; break;
      case BiomeType::FOREST: world.ForestHolder = holder; break;
      case BiomeType::JUNGLE: world.JungleHolder = holder; break;
      case BiomeType::ARCTIC: world.ArcticHolder = holder; break;
      default: break;
    }
  }
  BuildJurassicCorner(scene, scene.Create("JurassicCorner", biomes), JURASSIC_CORNER, 506);
  root->AddComponent<ZooBiomeAreas>();

  BuildBoatDock(scene);
}

void ZooBiomeAreas::Start() {
  auto* world = GetComponent<WorldManager>();
  if (!world) return;
  world->InitBiomes();
  Ref<WorldManager> keep(world);
  for (Platform* pad : gameObject()->scene()->FindObjectsOfType<Platform>(true))
    pad->onPlatformBought.Add(
        [keep](Platform*) {
          if (keep) keep->InitBiomes();
        },
        this);
}

std::string DescribePlacedObjects(Scene& scene) {
  std::string out;
  for (Platform* p : scene.FindObjectsOfType<Platform>(true))
    out += fmt::format("pad\t{}\t{}\n", p->GetUniqueId(), NameOf(p->platformType));
  for (Enclos* e : scene.FindObjectsOfType<Enclos>(true))
    out += fmt::format("enclosure\t{}\t{}\n", e->GetUniqueId(), NameOf(e->animalType));
  for (Boat* b : scene.FindObjectsOfType<Boat>(true)) out += fmt::format("boat\t{}\t-\n", b->GetUniqueId());
  return out;
}

}  // namespace lumora
