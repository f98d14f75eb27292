#include "content/models/world.h"
#include "core/game_names.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/biome/biome_site.h"
#include "content/biome/hunt_looks.h"
#include "content/biome/landscape.h"
#include "content/interface/scope_overlay.h"
#include "content/models/keeper_model.h"
#include "content/models/model_mesh.h"
#include "content/models/onboarding_arrow.h"
#include "content/models/props.h"
#include "content/zoo/zoo_layout.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "player/cart_animator.h"
#include "player/player_aiming_manager.h"
#include "player/player_animator.h"
#include "player/player_hunting_manager.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "zoo/money_table.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;

constexpr float TAU = 6.28318530717958647692f;
constexpr float PIER_LENGTH = 10.0f;    // out over the sea, beyond the shore
constexpr float DECK_TOP_HALF = 0.06f;  // the planks' half thickness
constexpr float PROP_GAP = 0.3f;        // between two props' footprints
constexpr float PATH_CLEARANCE = 0.5f;  // between a prop and a path edge

enum class Region { INLAND, BEACH, EDGE };

struct ScatterRule {
  PropKind kind;
  int count;
  Region region;
  float minScale = 0.85f;
  float maxScale = 1.2f;
};

struct WorldPlan {
  const IslandStyle* island;
  PropStyle props;
  std::vector<ScatterRule> rules;
  uint64_t seed;
  // Inland ground kept free of props (the pads' field, an animal's clearing).
  bool (*keepClear)(glm::vec2);
  std::vector<PathStrip> extraClear;  // the pier and the like, as rectangles
};

float SouthGrassRadius() { return GrassRadius(ZooIsland(), -0.25f * TAU); }

IslandStyle MakeZooIsland() {
  IslandStyle style;
  style.name = "Zoo";
  style.radius = 62.0f;
  style.seed = 3;
  style.grass = Rgb(0x74CC48);
  style.sand = Rgb(0xF4DD9C);
  style.path = Rgb(0xF0DDB4);
  return style;  // the zoo's ground is its pads, plaza and boulevard, built with the layout
}

// The pier starts where the boulevard ends and reaches PIER_LENGTH beyond the shore.
float PierStart() { return BOULEVARD_SOUTH_END; }
float PierEnd() { return -(SouthGrassRadius() + PIER_LENGTH); }

Bounds WorldBounds(const Bounds& local, const glm::mat4& m) {
  glm::vec3 lo = local.min(), hi = local.max();
  Bounds world = Bounds::FromMinMax(glm::vec3(m * glm::vec4(lo, 1.0f)), glm::vec3(m * glm::vec4(lo, 1.0f)));
  for (int i = 1; i < 8; ++i) {
    glm::vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    world.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
  }
  return world;
}

bool Overlaps(const Bounds& a, glm::vec2 center, glm::vec2 half, float gap) {
  return std::abs(a.center.x - center.x) < a.extents.x + half.x + gap &&
         std::abs(a.center.z - center.y) < a.extents.z + half.y + gap;
}

// Trunks, rocks and fences stop the keeper; bushes and flowers are walked through. Each solid
// footprint is cut out of the walkable mesh too, so the nearest walkable point is never inside.
void AddSolidScenery(GameObject* prop, PropKind kind, const Bounds& local) {
  if (!prop) return;
  switch (kind) {
    case PropKind::ROUND_TREE:
    case PropKind::CONE_TREE:
    case PropKind::PALM_TREE:
    case PropKind::ACACIA_TREE: {
      auto* trunk = prop->AddComponent<CapsuleCollider>();
      trunk->isStatic = true;
      trunk->radius = 0.3f;
      trunk->height = 2.0f;
      trunk->center = {0.0f, 1.0f, 0.0f};
      prop->AddComponent<NavMeshObstacleBox>(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.6f, 2.0f, 0.6f));
      break;
    }
    case PropKind::ROCK:
    case PropKind::FENCE: {
      auto* box = prop->AddComponent<BoxCollider>();
      box->isStatic = true;
      box->center = local.center;
      box->size = local.size() * glm::vec3(0.9f, 1.0f, 0.9f);
      prop->AddComponent<NavMeshObstacleBox>(box->center, box->size);
      break;
    }
    case PropKind::BUSH:
    case PropKind::FLOWERS: break;
  }
}

// Props by rejection sampling: a candidate stays only if its footprint is clear of every path,
// every kept-clear rectangle and every prop placed so far.
void ScatterProps(Scene& scene, GameObject* parent, const WorldPlan& plan) {
  const IslandStyle& island = *plan.island;
  models::LayoutRandom random(plan.seed);
  std::vector<Bounds> placed;
  for (const ScatterRule& rule : plan.rules) {
    const Mesh* mesh = MeshLibrary::Get(PropMesh(rule.kind, plan.props));
    int made = 0;
    for (int attempt = 0; attempt < rule.count * 300 && made < rule.count; ++attempt) {
      float angle = random.Range(0.0f, TAU);
      float edge = GrassRadius(island, angle);
      float r = 0.0f, yaw = random.Range(0.0f, 360.0f);
      switch (rule.region) {
        case Region::INLAND: r = edge * std::sqrt(random.Value()); break;
        case Region::BEACH: r = edge + random.Range(1.0f, 2.4f); break;
        case Region::EDGE:
          r = edge - random.Range(1.4f, 1.8f);
          yaw = -glm::degrees(angle) - 90.0f;  // along the shore
          break;
      }
      float scale = random.Range(rule.minScale, rule.maxScale);
      glm::vec2 xz{r * std::cos(angle), r * std::sin(angle)};
      if (rule.region == Region::INLAND && (r > edge - 2.5f || plan.keepClear(xz))) continue;

      glm::vec3 at{xz.x, rule.region == Region::BEACH ? GroundHeight(island, xz) : GROUND_HEIGHT, xz.y};
      Bounds footprint = WorldBounds(mesh->bounds, Place(at, {0.0f, yaw, 0.0f}, glm::vec3(scale)));
      bool clear = true;
      if (plan.keepClear)
        for (glm::vec2 corner :
             {glm::vec2(footprint.min().x, footprint.min().z), glm::vec2(footprint.max().x, footprint.min().z),
              glm::vec2(footprint.min().x, footprint.max().z), glm::vec2(footprint.max().x, footprint.max().z)})
          clear = clear && !plan.keepClear(corner);
      for (const PathStrip& strip : island.paths)
        clear = clear && !Overlaps(footprint, strip.center, strip.halfSize, PATH_CLEARANCE);
      for (const PathStrip& strip : plan.extraClear)
        clear = clear && !Overlaps(footprint, strip.center, strip.halfSize, PATH_CLEARANCE);
      for (const Bounds& other : placed)
        clear = clear &&
                !Overlaps(footprint, {other.center.x, other.center.z}, {other.extents.x, other.extents.z}, PROP_GAP);
      if (!clear) continue;

      AddSolidScenery(CreateProp(scene, rule.kind, plan.props, parent, at, yaw, scale), rule.kind, mesh->bounds);
      placed.push_back(footprint);
      ++made;
    }
    if (made < rule.count) Log("scenery: placed {} of {} {}", made, rule.count, PropName(rule.kind));
  }
}

Mesh Pier(float start, float end) {
  constexpr glm::vec4 PLANK = Rgb(0xC08A55);
  constexpr glm::vec4 LANE_PLANK = Rgb(0xD39C63);  // the keeper's lane, a lighter wood
  constexpr glm::vec4 POST = Rgb(0x7A5232);
  constexpr float GROOVE = 0.04f;  // between the two runs of planks
  Mesh m;
  constexpr float PLANK_DEPTH = 0.55f;
  const float length = start - end;
  const float visitorsWidth = PIER_KEEPER_LANE_FROM_X + PIER_HALF_WIDTH - GROOVE * 0.5f;
  const float laneWidth = PIER_HALF_WIDTH - PIER_KEEPER_LANE_FROM_X - GROOVE * 0.5f;
  int planks = static_cast<int>(length / PLANK_DEPTH);
  for (int i = 0; i < planks; ++i) {
    glm::vec4 wood = i % 2 ? PLANK : models::Shade(PLANK, 0.06f);
    glm::vec4 laneWood = i % 2 ? LANE_PLANK : models::Shade(LANE_PLANK, 0.06f);
    float z = start - PLANK_DEPTH * (static_cast<float>(i) + 0.5f);
    m.Append(shapes::Box({visitorsWidth, 2.0f * DECK_TOP_HALF, PLANK_DEPTH - 0.05f}, wood),
             Place({-PIER_HALF_WIDTH + visitorsWidth * 0.5f, GROUND_HEIGHT + 0.02f, z}));
    m.Append(shapes::Box({laneWidth, 2.0f * DECK_TOP_HALF, PLANK_DEPTH - 0.05f}, laneWood),
             Place({PIER_HALF_WIDTH - laneWidth * 0.5f, GROUND_HEIGHT + 0.02f, z}));
  }
  for (int i = 1; i <= 3; ++i)
    for (float x : {-PIER_HALF_WIDTH + 0.15f, PIER_HALF_WIDTH - 0.15f}) {
      float z = end + PIER_LENGTH * static_cast<float>(i - 1) / 3.0f + 0.3f;
      m.Append(shapes::Cylinder(0.15f, 3.0f, POST, 7), Place({x, GROUND_HEIGHT - 2.6f, z}));
    }
  return m;
}

// One strip of the deck along the pier's whole length, x from fromX to toX: its collider on
// the given layer and a hidden floor of the walkable mesh in the given area (the planks are
// drawn by the pier itself).
void AddDeckStrip(Scene& scene, GameObject* pier, const char* name, float fromX, float toX, int layer, int area) {
  const float start = PierStart(), end = PierEnd();
  GameObject* strip = scene.Create(name, pier);
  strip->layer = layer;
  const glm::vec3 center{(fromX + toX) * 0.5f, GROUND_HEIGHT + 0.02f, (start + end) * 0.5f};
  const glm::vec3 size{toX - fromX, 2.0f * DECK_TOP_HALF, start - end};
  auto* box = strip->AddComponent<BoxCollider>();
  box->isStatic = true;
  box->center = center;
  box->size = size;
  MeshHandle mesh = models::SharedMesh(fmt::format("PierDeck/{}", name), [center, size] {
    Mesh m;
    m.Append(shapes::Box(size, Rgb(0xC08A55)), Place(center));
    return m;
  });
  models::AddRenderer(strip, mesh, false)->SetEnabled(false);
  strip->AddComponent<NavMeshSource>(area);
}

// The island's triangles that lie on the grass top: the sand rim and the slope under the sea
// are no ground to stand on.
Mesh GrassTop(const Mesh& island) {
  Mesh top;
  for (size_t i = 0; i + 2 < island.indices.size(); i += 3) {
    bool flat = true;
    for (size_t k = 0; k < 3; ++k)
      flat = flat && island.vertices[island.indices[i + k]].position.y >= GROUND_HEIGHT - 0.001f;
    if (!flat) continue;
    for (size_t k = 0; k < 3; ++k) {
      top.indices.push_back(static_cast<uint32_t>(top.vertices.size()));
      top.vertices.push_back(island.vertices[island.indices[i + k]]);
    }
  }
  top.RecomputeBounds();
  return top;
}

// Ground the keeper stands on: a collider on the "Walkable" layer and a floor of the walkable
// mesh. The floor reads its renderer's mesh; a top that is already drawn as part of the island
// keeps its renderer switched off.
void MakeWalkable(GameObject* ground, MeshHandle mesh, int area, bool drawn) {
  ground->layer = Layer::Walkable;
  if (const Mesh* m = MeshLibrary::Get(mesh)) ground->AddComponent<MeshCollider>()->SetMesh(*m);
  if (auto* collider = ground->GetComponent<MeshCollider>()) collider->isStatic = true;
  if (!drawn) {
    models::AddRenderer(ground, mesh, false)->SetEnabled(false);
  }
  ground->AddComponent<NavMeshSource>(area);
}

// On a hunting island the keeper walks the whole grass top; in the zoo only its built ground
// (pads, plaza, boulevard) is walked, and the grass is scenery that merely holds things up.
GameObject* AddGround(Scene& scene, GameObject* world, const IslandStyle& style, bool grassWalkable) {
  world->AddComponent<NavMeshSurface>();
  GameObject* island = scene.Create("Island", world);
  MeshHandle islandMesh = models::SharedMesh("Island/" + style.name, [&] { return IslandMesh(style); });
  models::AddRenderer(island, islandMesh, false);
  MeshHandle top =
      models::SharedMesh("IslandTop/" + style.name, [&] { return GrassTop(*MeshLibrary::Get(islandMesh)); });
  if (grassWalkable) {
    MakeWalkable(scene.Create("WalkableGround", island), top, NavArea::Walkable, false);
  } else if (const Mesh* m = MeshLibrary::Get(top)) {
    auto* grass = scene.Create("Grass", island)->AddComponent<MeshCollider>();
    grass->isStatic = true;
    grass->SetMesh(*m);
  }
  if (!style.paths.empty()) {
    GameObject* paths = scene.Create("Paths", world);
    MeshHandle pathMesh = models::SharedMesh("Paths/" + style.name, [&] { return PathMesh(style); });
    models::AddRenderer(paths, pathMesh, false);
    MakeWalkable(paths, pathMesh, NavArea::Path, true);
  }
  return island;
}

PropStyle ZooProps() {
  return {"Zoo",         Rgb(0x4FB548),
          Rgb(0x86D25A), Rgb(0x2F8A55),
          Rgb(0x8B5A2B), Rgb(0xA3A8AE),
          Rgb(0xFFF6E6), {Rgb(0xFF5A6E), Rgb(0xFFD93D), Rgb(0xFF8FD8), Rgb(0xFFFFFF), Rgb(0x9C7CFF)}};
}

}  // namespace

namespace {

// The hunt's parts on the keeper: the zone in which wild animals become targetable, the point
// over the shoulder the camera jumps to, the scope overlay and the aiming with its dart.
void AddKeeperHunting(GameObject* keeper, GameObject* body, Camera* camera, PlayerManager* manager,
                      PlayerMover* mover) {
  Scene& scene = *keeper->scene();
  GameObject* zone = BuildHuntingZone(keeper);
  auto* zoneTrigger = zone->GetComponent<SphereCollider>();
  GameObject* catchView = BuildCatchViewPoint(keeper);  // under the keeper's turning "Holder"
  GameObject* scope = BuildScopeOverlay(scene);         // its own canvas, under the HUD

  auto* hunting = keeper->AddComponent<PlayerHuntingManager>();
  auto* aiming = keeper->AddComponent<PlayerAimingManager>();
  zone->AddComponent<HuntingZone>()->huntingManager = hunting;
  hunting->playerMover = mover;
  hunting->body = body;
  hunting->cameraCatchViewPosition = catchView;
  hunting->playerCamera = camera;
  hunting->sniperCanvas = scope;
  hunting->playerAimingManager = aiming;
  hunting->triggerCollider = zoneTrigger;
  aiming->playerManager = manager;
  aiming->playerHuntingManager = hunting;
  aiming->playerCamera = camera;
  aiming->sniperCanvas = scope;
  aiming->playerBody = body;
  aiming->dartTemplate = BuildDart;
  manager->playerHuntingManager = hunting;
}

}  // namespace

void PlaceKeeper(Scene& scene, glm::vec3 start) {
  GameObject* keeper = scene.Find("Player");
  if (!keeper) return;
  keeper->transform.localPosition = start;
  keeper->layer = Layer::Player;
  GameObject* holder = BuildKeeperModel(keeper);
  Camera* camera = AddKeeperCamera(keeper);

  // Moves against solid scenery and the ground; walks through people, animals' body parts
  // and its own body.
  auto* controller = keeper->AddComponent<CharacterController>();
  controller->layerMask =
      ~((1 << Layer::Player) | (1 << Layer::PlayerHuntingZone) | (1 << Layer::Walker) | (1 << Layer::AnimalPart));
  // The body that enclosures, shops, pick-ups and wild animals detect.
  auto* bodyCollider = keeper->AddComponent<CapsuleCollider>();
  bodyCollider->radius = controller->radius;
  bodyCollider->height = controller->height;
  bodyCollider->center = controller->center;

  GameObject* body = holder->transform.Find("Body")->gameObject();
  auto* mover = keeper->GetComponent<PlayerMover>();
  if (!mover) mover = keeper->AddComponent<PlayerMover>();
  mover->body = body;
  mover->playerMesh = body;
  GameObject* cart = BuildKeeperCart(holder);
  mover->buggy = cart;
  mover->cartAnimator = cart->GetComponent<CartAnimator>();
  mover->speedTrailFX = BuildSpeedTrail(keeper);

  auto* manager = keeper->AddComponent<PlayerManager>();
  manager->playerMesh = body;
  keeper->AddComponent<PlayerAnimator>();
  // Bills fly from the keeper to a pad being paid.
  keeper->AddComponent<PlayerMoneyInstantiator>()->moneyTemplate = money::MakeFlyingBill;
  AddKeeperHunting(keeper, body, camera, manager, mover);
  BuildOnboardingArrow(scene, keeper);  // the tutorial's arrow at his feet, hidden until needed
}

const IslandStyle& ZooIsland() {
  static const IslandStyle style = MakeZooIsland();
  return style;
}

// On the boulevard just south of the plaza, beside the elephants' gate, looking north over
// the plaza to the first pad for sale.
glm::vec3 ZooStartPosition() { return {2.0f, GROUND_HEIGHT, -8.0f}; }

glm::vec3 ZooPierPosition() { return {0.0f, GROUND_HEIGHT, PierEnd() + 1.0f}; }

void BuildZooWorld(Scene& scene) {
  const IslandStyle& island = ZooIsland();
  GameObject* world = scene.Create(WORLD_OBJECT);
  AddGround(scene, world, island, false);

  const float start = PierStart(), end = PierEnd();
  GameObject* pier = scene.Create("Pier", world);
  // Its posts stand in the sea, so a contact shadow would sink out of sight.
  models::AddRenderer(pier, models::SharedMesh("Pier", [start, end] { return Pier(start, end); }), false);
  // The visitors' unloading ground, joined to the boulevard's path, holds the keeper up but is
  // no ground ahead for his walk (not on the "Walkable" layer): he keeps to his lane beside it,
  // which is his own walkable ground to the pier's very end.
  AddDeckStrip(scene, pier, "UnloadingDeck", -PIER_HALF_WIDTH, PIER_KEEPER_LANE_FROM_X, Layer::Default,
               NavArea::VisitorOnly);
  AddDeckStrip(scene, pier, "KeeperLane", PIER_KEEPER_LANE_FROM_X, PIER_HALF_WIDTH, Layer::Walkable, NavArea::Walkable);

  WorldPlan plan{&island, ZooProps(), {}, 2024, nullptr, {}};
  plan.rules = {
      {PropKind::PALM_TREE, 30, Region::BEACH, 0.95f, 1.3f},   {PropKind::ROUND_TREE, 16, Region::INLAND, 0.95f, 1.35f},
      {PropKind::CONE_TREE, 10, Region::INLAND, 0.95f, 1.35f}, {PropKind::FENCE, 16, Region::EDGE, 1.0f, 1.0f},
      {PropKind::ROCK, 14, Region::INLAND, 0.7f, 1.3f},        {PropKind::FLOWERS, 14, Region::INLAND, 0.9f, 1.3f},
  };
  plan.keepClear = IsZooLand;
  plan.extraClear = {{{0.0f, (start + end) * 0.5f}, {PIER_HALF_WIDTH, (start - end) * 0.5f + 0.6f}}};
  ScatterProps(scene, scene.Create(PROPS_OBJECT, world), plan);

  PlaceKeeper(scene, ZooStartPosition());
}

void BuildBiomeWorld(Scene& scene, SceneType biome) {
  BuildBiomeLandscape(scene, scene.Create(WORLD_OBJECT), biome);
  PlaceKeeper(scene, BiomeSiteOf(biome).keeperStart);
  // In a hunting biome the keeper carries his rifle.
  if (GameObject* keeper = scene.Find("Player"))
    if (Transform* holder = keeper->transform.Find("Holder"))
      if (auto* manager = keeper->GetComponent<PlayerManager>())
        manager->sniperRifle = BuildSniperRifle(holder->gameObject());
}

}  // namespace lumora
