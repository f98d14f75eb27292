#include "content/zoo/boat_dock.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/models/model_mesh.h"
#include "content/models/onboarding_arrow.h"
#include "content/models/visitor_model.h"
#include "content/models/world.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "monetization/ui_monetization_manager.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "player/player_manager.h"
#include "tutorial/onboarding_manager.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "visitors/visitor_skin_manager.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;

constexpr float TAU = 6.28318530717958647692f;

// Heights from the landing, which stands at the ground datum; the sea is at 0.
constexpr float SEA = -GROUND_HEIGHT;
constexpr float DECK = -0.06f;     // the passengers' feet, a little below the pier's planks
constexpr float PIER_TOP = 0.08f;  // the pier's planks
constexpr float PIER_END = -1.0f;  // the pier ends a unit beyond the landing
// The boat's trigger covers the last PIER_TRIGGER_REACH of the planks and the berth beside
// them: the keeper opens the panel as his walk reaches the pier's end (his lane ends a quarter
// unit before the planks do) and stands there in the ring. Its middle lies over the berth, so a
// walk toward the middle steps in at the pier's end well before it gets near the middle.
constexpr float PIER_TRIGGER_REACH = 0.2f;
constexpr float PIER_TRIGGER_SEAWARD = 3.0f;  // beyond the planks' end
constexpr float PIER_RING_RADIUS = 0.55f;     // within the keeper's lane
constexpr float PIER_RING_X = (PIER_KEEPER_LANE_FROM_X + PIER_HALF_WIDTH) * 0.5f - 0.08f;

constexpr glm::vec4 HULL = Rgb(0xFBFBF6);
constexpr glm::vec4 STRIPE = Rgb(0x2F7FD8);
constexpr glm::vec4 KEEL = Rgb(0xD9463A);
constexpr glm::vec4 PLANKS = Rgb(0xC99A62);
constexpr glm::vec4 CABIN = Rgb(0xFFF3DA);
constexpr glm::vec4 WINDOW = Rgb(0x3A6FB8);
constexpr glm::vec4 ROOF = Rgb(0xE84A3C);
constexpr glm::vec4 FUNNEL = Rgb(0xFFC83D);
constexpr glm::vec4 BUOY = Rgb(0xFF7A2E);
constexpr glm::vec4 IRON = Rgb(0x3C4048);

// The hull runs along x (its bow at +x) with its pier side at +z; the origin is its middle
// at the landing's height.
Mesh HullMesh() {
  Mesh m;
  m.Append(shapes::RoundedBox({5.4f, 0.6f, 2.0f}, 0.9f, KEEL, 4), Place({0.0f, SEA - 0.45f, 0.0f}));
  m.Append(shapes::RoundedBox({6.0f, 0.82f, 2.4f}, 1.0f, HULL, 4), Place({0.0f, SEA + 0.12f, 0.0f}));
  m.Append(shapes::RoundedBox({6.06f, 0.14f, 2.46f}, 1.02f, STRIPE, 4), Place({0.0f, SEA + 0.55f, 0.0f}));
  m.Append(shapes::RoundedBox({6.0f, 0.34f, 2.4f}, 1.0f, HULL, 4), Place({0.0f, DECK - 0.2f, 0.0f}));
  m.Append(shapes::RoundedBox({5.6f, 0.06f, 2.0f}, 0.8f, PLANKS, 4), Place({0.0f, DECK - 0.03f, 0.0f}));
  // Rails on the sea side and round the bow; the pier side stays open for stepping off.
  for (int i = 0; i <= 8; ++i) {
    float x = -2.4f + 0.6f * static_cast<float>(i);
    m.Append(shapes::Cylinder(0.035f, 0.46f, HULL, 5), Place({x, DECK, -1.08f}));
  }
  m.Append(shapes::RoundedBox({4.9f, 0.07f, 0.09f}, 0.03f, HULL, 1), Place({0.0f, DECK + 0.46f, -1.08f}));
  m.Append(shapes::RoundedBox({0.09f, 0.07f, 1.6f}, 0.03f, HULL, 1), Place({2.72f, DECK + 0.46f, 0.0f}));
  for (float z : {-0.6f, 0.0f, 0.6f}) m.Append(shapes::Cylinder(0.035f, 0.46f, HULL, 5), Place({2.72f, DECK, z}));
  // Fenders on the pier side, and the flagpole at the bow.
  for (float x : {-1.6f, 0.4f, 2.0f}) m.Append(shapes::Cylinder(0.14f, 0.36f, IRON, 8), Place({x, DECK - 0.5f, 1.28f}));
  m.Append(shapes::Cylinder(0.035f, 1.35f, HULL, 6), Place({2.55f, DECK, 0.0f}));
  return m;
}

// The wheelhouse at the stern, with its funnel and a buoy on the pier side.
Mesh CabinMesh() {
  Mesh m;
  const float x = -1.9f, bottom = DECK;
  m.Append(shapes::RoundedBox({1.7f, 1.05f, 1.7f}, 0.2f, CABIN, 3), Place({x, bottom + 0.52f, 0.0f}));
  for (float z : {-0.86f, 0.86f})
    for (float wx : {-0.4f, 0.4f})
      m.Append(shapes::Box({0.5f, 0.42f, 0.04f}, WINDOW), Place({x + wx, bottom + 0.66f, z}));
  m.Append(shapes::Box({0.04f, 0.42f, 1.2f}, WINDOW), Place({x + 0.86f, bottom + 0.66f, 0.0f}));
  m.Append(shapes::RoundedBox({2.0f, 0.16f, 2.0f}, 0.25f, ROOF, 3), Place({x, bottom + 1.12f, 0.0f}));
  m.Append(shapes::Cylinder(0.24f, 0.62f, FUNNEL, 10), Place({x - 0.3f, bottom + 1.18f, 0.0f}));
  m.Append(shapes::Cylinder(0.25f, 0.14f, ROOF, 10), Place({x - 0.3f, bottom + 1.68f, 0.0f}));
  m.Append(shapes::Cylinder(0.26f, 0.07f, BUOY, 12), Place({x + 0.3f, bottom + 0.55f, 0.86f}, {90.0f, 0.0f, 0.0f}));
  m.Append(shapes::Cylinder(0.11f, 0.08f, CABIN, 8), Place({x + 0.3f, bottom + 0.55f, 0.87f}, {90.0f, 0.0f, 0.0f}));
  return m;
}

// A pennant hanging from the top of the pole, streaming aft.
Mesh FlagMesh() {
  Mesh m;
  const glm::vec3 top{0.0f, 0.0f, 0.0f}, low{0.0f, -0.42f, 0.0f}, tip{-0.85f, -0.2f, 0.0f};
  const glm::vec3 mid{-0.4f, -0.21f, 0.0f};
  models::AddTriangle(m, top, low, tip, Rgb(0xE84A3C));
  models::AddTriangle(m, top, tip, low, Rgb(0xE84A3C));
  models::AddTriangle(m, top + glm::vec3(0.0f, -0.14f, 0.001f), low + glm::vec3(0.0f, 0.14f, 0.001f), mid,
                      Rgb(0xFFD54F));
  models::AddTriangle(m, top + glm::vec3(0.0f, -0.14f, -0.001f), mid, low + glm::vec3(0.0f, 0.14f, -0.001f),
                      Rgb(0xFFD54F));
  return m;
}

Mesh BollardMesh() {
  Mesh m;
  m.Append(shapes::Cylinder(0.12f, 0.3f, IRON, 8));
  m.Append(shapes::Cylinder(0.16f, 0.07f, IRON, 8), Place({0.0f, 0.3f, 0.0f}));
  return m;
}

AnimationTrack Function(std::string path, TrackProperty property, std::function<glm::vec3(float)> f) {
  AnimationTrack t;
  t.path = std::move(path);
  t.property = property;
  t.function = std::move(f);
  return t;
}

// ---- the loop at sea ----------------------------------------------------------------------
// One turn of an ellipse through the berth: the boat leaves bow first to the south, swings
// out to the south-west, comes round by the west and noses back in alongside the pier. The
// ellipse lies wholly west of the berth, so the pier is never crossed. The boat speeds up over
// the first fifth, cruises and slows over the last fifth, so it leaves and arrives gently; at
// both ends it is exactly at rest.
// Sized so that the hull keeps half a unit from the pier as it turns in and out of the berth,
// and off the beach's sand as it comes round by the shore.
constexpr glm::vec3 LOOP_AHEAD{0.0f, 0.0f, -10.0f};  // the berth's heading, south
constexpr glm::vec3 LOOP_OUT{-10.0f, 0.0f, -10.0f};  // how far it swings out to sea
constexpr float RAMP = 0.2f;                         // of the loop's time, speeding up and slowing down
constexpr float END_SNAP = 1e-4f;                    // the last sliver of time is the resting pose itself

// The fraction of the way round after a fraction of the time.
float Progress(float s) {
  const float cruise = 1.0f / (1.0f - RAMP);
  if (s < RAMP) return cruise * s * s / (2.0f * RAMP);
  if (s > 1.0f - RAMP) return 1.0f - cruise * (1.0f - s) * (1.0f - s) / (2.0f * RAMP);
  return cruise * (s - RAMP * 0.5f);
}

bool AtRest(float s) { return s <= 0.0f || s >= 1.0f - END_SNAP; }

glm::vec3 LoopOffset(float u) {
  float a = TAU * u;
  return LOOP_AHEAD * std::sin(a) + LOOP_OUT * (1.0f - std::cos(a));
}

// Degrees about +y that turn the bow (+x) along the ellipse; they grow through one whole turn
// from the berth's heading.
float LoopHeading(float u) {
  float a = TAU * u;
  glm::vec3 d = LOOP_AHEAD * std::cos(a) + LOOP_OUT * std::sin(a);
  float raw = glm::degrees(std::atan2(-d.z, d.x));
  float expected = BOAT_BERTH_YAW + 360.0f * u;
  return raw + 360.0f * std::round((expected - raw) / 360.0f);
}

AnimationClip BoatLoopClip() {
  const float length = BOAT_LOOP_SECONDS;
  AnimationClip c;
  c.name = Boat::BOAT_LOOP_CLIP;
  c.length = length;
  c.wrapMode = WrapMode::Once;
  c.tracks = {Function("Model", TrackProperty::LocalPosition,
                       [length](float t) {
                         float s = t / length;
                         return AtRest(s) ? BOAT_BERTH : BOAT_BERTH + LoopOffset(Progress(s));
                       }),
              Function("Model", TrackProperty::LocalRotation, [length](float t) {
                float s = t / length;
                return glm::vec3(0.0f, AtRest(s) ? BOAT_BERTH_YAW : LoopHeading(Progress(s)), 0.0f);
              })};
  return c;
}

// The swell: a slow rise and fall and a gentle roll; the pennant flutters.
AnimationClip SwellClip() {
  constexpr float LENGTH = 6.0f;
  AnimationClip c;
  c.name = "Swell";
  c.length = LENGTH;
  c.wrapMode = WrapMode::Loop;
  c.tracks = {Function("", TrackProperty::LocalPosition,
                       [](float t) { return glm::vec3(0.0f, 0.05f * std::sin(TAU * t / 3.0f), 0.0f); }),
              Function("", TrackProperty::LocalRotation,
                       [](float t) {
                         return glm::vec3(1.6f * std::sin(TAU * t / LENGTH), 0.0f,
                                          0.8f * std::sin(TAU * t / 3.0f + 1.0f));
                       }),
              Function("Flag", TrackProperty::LocalRotation,
                       [](float t) { return glm::vec3(0.0f, 14.0f * std::sin(TAU * t * 5.0f / LENGTH), 0.0f); })};
  return c;
}

GameObject* Drawn(Scene& scene, const char* name, GameObject* parent, glm::vec3 at, MeshHandle mesh, bool shadow) {
  GameObject* part = scene.Create(name, parent);
  part->transform.localPosition = at;
  models::AddRenderer(part, mesh, shadow);
  return part;
}

void BuildBoatModel(Scene& scene, GameObject* boatRoot, Boat& boat) {
  GameObject* model = scene.Create("Model", boatRoot);
  model->transform.localPosition = BOAT_BERTH;
  model->transform.localRotation = EulerDegreesToQuat({0.0f, BOAT_BERTH_YAW, 0.0f});
  GameObject* swell = scene.Create("Float", model);
  auto* rocking = swell->AddComponent<Animation>(std::vector<AnimationClip>{SwellClip()});
  rocking->playAutomatically = true;
  // It floats on the sea: a contact shadow would lie under water.
  Drawn(scene, "Hull", swell, glm::vec3(0.0f), models::SharedMesh("Boat/Hull", HullMesh), false);
  Drawn(scene, "Cabin", swell, glm::vec3(0.0f), models::SharedMesh("Boat/Cabin", CabinMesh), false);
  Drawn(scene, "Flag", swell, {2.55f, DECK + 1.33f, 0.0f}, models::SharedMesh("Boat/Flag", FlagMesh), false);

  // The passengers stand along the pier side of the deck, facing the pier.
  for (int i = 0; i < BOAT_PASSENGERS; ++i) {
    GameObject* figure = BuildVisitorFigure(scene, swell, fmt::format("FakeVisitor_{}", i).c_str());
    figure->transform.localPosition = {-0.55f + 0.72f * static_cast<float>(i), DECK,
                                       0.5f - 0.12f * static_cast<float>(i % 2)};
    boat.fakeVisitors.emplace_back(figure->GetComponent<VisitorSkinManager>());
  }
}

void BuildDock(Scene& scene, GameObject* boatRoot) {
  GameObject* dock = scene.Create("Dock", boatRoot);
  MeshHandle bollard = models::SharedMesh("Boat/Bollard", BollardMesh);
  // On the berth's edge of the pier, where the boat is moored, clear of the keeper's lane.
  for (float z : {PIER_END + 0.35f, PIER_END + 3.6f})
    Drawn(scene, "Bollard", dock, {-(PIER_HALF_WIDTH - 0.18f), PIER_TOP, z}, bollard, true);
}

// The panel needs the keeper and the scene's managers, made after the interface.
void WirePanel(Scene& scene, UIBoatManager* panel) {
  if (!panel) return;
  panel->inventoryManager = scene.FindObjectOfType<InventoryManager>(true);
  panel->uIMonetizationManager = scene.FindObjectOfType<UIMonetizationManager>(true);
  panel->playerManager = scene.FindObjectOfType<PlayerManager>(true);
}

}  // namespace

Boat* BuildBoatDock(Scene& scene) {
  GameObject* root = scene.Create(BOAT_OBJECT);
  root->transform.SetPosition(ZooPierPosition());
  auto* boat = root->AddComponent<Boat>();
  // Once, from where it rests, before the loop can move anything.
  boat->GetUniqueId();

  // The keeper opens the panel by walking his lane to the pier's end, beside the boat's cabin.
  root->layer = Layer::KeeperTrigger;
  auto* trigger = root->AddComponent<BoxCollider>();
  trigger->isStatic = true;
  trigger->isTrigger = true;
  const glm::vec2 westSouth{BOAT_BERTH.x - 1.6f, PIER_END - PIER_TRIGGER_SEAWARD};
  const glm::vec2 eastNorth{PIER_HALF_WIDTH + 0.2f, PIER_END + PIER_TRIGGER_REACH};
  trigger->center = {(westSouth.x + eastNorth.x) * 0.5f, PIER_TOP + 1.0f, (westSouth.y + eastNorth.y) * 0.5f};
  trigger->size = {eastNorth.x - westSouth.x, 2.0f, eastNorth.y - westSouth.y};

  BuildBoatModel(scene, root, *boat);
  BuildDock(scene, root);
  // The ring on the keeper's lane at the pier's end, where his walk opens the panel; the
  // tutorial's way to the boat ends on it.
  float ringZ = PIER_END + PIER_RING_RADIUS + 0.1f;
  BuildGroundRing(scene, OnboardingManager::PIPE_CIRCLE, root, {PIER_RING_X, PIER_TOP + 0.012f, ringZ},
                  PIER_RING_RADIUS);
  auto* loop = root->AddComponent<Animation>(std::vector<AnimationClip>{BoatLoopClip()});
  loop->clip = Boat::BOAT_LOOP_CLIP;
  boat->boatAnimation = loop;

  boat->visitorsParent = scene.Create(VISITORS_OBJECT);
  boat->visitorTemplate = VisitorTemplate;
  boat->gameManager = scene.FindObjectOfType<GameManager>(true);
  boat->inventoryManager = scene.FindObjectOfType<InventoryManager>(true);
  auto* panel = scene.FindObjectOfType<UIBoatManager>(true);
  boat->uiBoatManager = panel;
  WirePanel(scene, panel);
  return boat;
}

}  // namespace lumora
