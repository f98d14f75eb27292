#include "content/zoo/pads.h"

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <glm/gtc/quaternion.hpp>

#include "content/models/island.h"
#include "content/models/model_mesh.h"
#include "content/models/pen_animal_model.h"
#include "core/inventory_manager.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/shapes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/canvas_camera_rotator.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo/enclos.h"
#include "zoo/food_filler.h"
#include "zoo/money_table.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;

constexpr float HALF_CELL = PAD_CELL_SIZE * 0.5f;
constexpr float SLAB = 0.08f;            // floor thickness; its top stands just proud of the grass
constexpr float PEN_HALF = HALF_CELL - 1.0f;  // fences keep 1 unit inside the cell's edge
constexpr float PEN_NORTH = 1.5f;        // the pen's open side; the money table stands beyond it
constexpr float GATE_X = -1.0f, GATE_HALF = 1.0f;
constexpr glm::vec3 WAYPOINT_IN_CELL{GATE_X, 0.0f, PEN_NORTH - 0.6f};
constexpr glm::vec3 MONEY_TABLE_IN_CELL{1.8f, 0.0f, 2.55f};
// The pen's trigger ends this far north; the money table's begins more than a keeper's width
// further on, so the keeper never stands in both.
constexpr float PEN_TRIGGER_NORTH = 1.2f;
constexpr float PEN_ANIMAL_SPEED = 1.2f;   // a stroll: pen animals never run
constexpr glm::vec3 FEEDER_IN_CELL{-2.0f, 0.0f, -2.0f};

MeshHandle Slab(const char* name, glm::vec4 color, float inset) {
  return models::SharedMesh(name, [=] {
    Mesh m;
    m.Append(shapes::Box({PAD_CELL_SIZE - inset, SLAB, PAD_CELL_SIZE - inset}, color), Place({0.0f, SLAB * 0.5f, 0.0f}));
    return m;
  });
}

void AddWalkableCollider(GameObject* object, float inset) {
  object->layer = Layer::Walkable;
  auto* box = object->AddComponent<BoxCollider>();
  box->center = {0.0f, SLAB * 0.5f, 0.0f};
  box->size = {PAD_CELL_SIZE - inset, SLAB, PAD_CELL_SIZE - inset};
}

// A canvas standing over the pad, kept turned towards the keeper's camera.
GameObject* WorldCanvas(Scene& scene, GameObject* pad, const char* name, glm::vec3 at) {
  GameObject* object = scene.Create(name, pad);
  object->transform.localPosition = at;
  object->AddComponent<CanvasCameraRotator>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->worldScale = 0.01f;
  object->AddComponent<RectTransform>()->SetSizeDelta({400.0f, 160.0f});
  return object;
}

void AddPriceDisplay(Scene& scene, GameObject* pad, Platform* platform) {
  GameObject* canvas = WorldCanvas(scene, pad, "Canvas", Platform::relativeCenterPosition + glm::vec3(0.0f, 1.2f, 0.0f));
  GameObject* label = scene.Create("Price", canvas);
  label->AddComponent<RectTransform>()->Stretch();
  auto* text = label->AddComponent<Text>("0");
  text->fontSize = 110.0f;
  text->color = Rgb(0xFFFFFF);
  platform->canvas = canvas;
}

void AddLockSign(Scene& scene, GameObject* pad, Platform* platform) {
  GameObject* lock = scene.Create("LockerCanvas", pad);
  lock->transform.localPosition = Platform::relativeCenterPosition + glm::vec3(0.0f, 2.4f, 0.0f);
  models::AddRenderer(lock, models::SharedMesh("PadLock", [] {
                        Mesh m;
                        m.Append(shapes::RoundedBox({0.9f, 0.7f, 0.3f}, 0.08f, Rgb(0xE8B030)), Place({0.0f, 0.0f, 0.0f}));
                        m.Append(shapes::Box({0.12f, 0.5f, 0.12f}, Rgb(0x9AA0A8)), Place({-0.28f, 0.55f, 0.0f}));
                        m.Append(shapes::Box({0.12f, 0.5f, 0.12f}, Rgb(0x9AA0A8)), Place({0.28f, 0.55f, 0.0f}));
                        m.Append(shapes::Box({0.68f, 0.12f, 0.12f}, Rgb(0x9AA0A8)), Place({0.0f, 0.8f, 0.0f}));
                        return m;
                      }),
                      false);
  lock->SetActive(false);
  platform->lockerCanvas = lock;
}

std::string FenceName(glm::vec3 size) { return fmt::format("PenFence/{:.2f}x{:.2f}", size.x, size.z); }

void AddFence(Scene& scene, GameObject* pen, glm::vec3 center, glm::vec3 size) {
  GameObject* fence = scene.Create("Fence", pen);
  fence->transform.localPosition = center;
  models::AddRenderer(fence, models::SharedMesh(FenceName(size), [size] {
                        Mesh m;
                        m.Append(shapes::Box(size, Rgb(0x9B6B3D)), Place({0.0f, 0.0f, 0.0f}));
                        return m;
                      }),
                      true);
  auto* box = fence->AddComponent<BoxCollider>();
  box->size = size;
  fence->AddComponent<NavMeshObstacleBox>(glm::vec3(0.0f), size);
}

// The feeder's food, drawn as a token until it has art of its own.
Picture FoodPicture() {
  static const Picture picture = [] {
    Picture p = Resources::Register("Icons/food");
    PicturePainter::PaintNameToken(p);
    return p;
  }();
  return picture;
}

// A piece of hay that falls into the trough while the keeper rubs the feeder.
GameObject* FoodPiece(Scene& scene) {
  GameObject* piece = scene.Create("FoodPiece");
  models::AddRenderer(piece, models::SharedMesh("FoodPiece", [] {
    return shapes::Box({0.22f, 0.1f, 0.14f}, models::Rgb(0xE8C547));
  }), false);
  return piece;
}

// The hay in the trough; the feeder scales it by how full it is.
GameObject* FeederFood(Scene& scene) {
  GameObject* food = scene.Create("FoodMesh");
  models::AddRenderer(food, models::SharedMesh("FeederFood", [] {
    return shapes::RoundedBox({1.1f, 0.35f, 0.5f}, 0.08f, models::Rgb(0xDDB23C));
  }), false);
  return food;
}

// A wandering pen animal: the placeholder model on the walkers' layer, walking the pen's floor.
GameObject* PenAnimal(Scene& scene) {
  GameObject* animal = PenAnimalTemplate(scene);
  animal->layer = Layer::Walker;
  auto* agent = animal->AddComponent<NavMeshAgent>();
  agent->speed = PEN_ANIMAL_SPEED;
  agent->areaMask = NavMesh::AreaMask({"Walkable"});
  animal->AddComponent<AIAnimalEnclos>();
  return animal;
}

GameObject* BuildEnclosure(Scene& scene, GameObject* floor, ResourceType species) {
  // Named by species: two pens at mirrored places must not share their keys.
  GameObject* root = scene.Create(fmt::format("Enclosure_{}", NameOf(species)), floor);
  auto* enclos = root->AddComponent<Enclos>();
  enclos->animalType = species;
  enclos->animalSprite = Resources::Load(InventoryManager::AnimalSpritePath(species));
  enclos->foodSprite = FoodPicture();
  enclos->uiEnclosManager = scene.FindObjectOfType<UIEnclosManager>(true);
  enclos->animalTemplate = PenAnimal;
  // The trigger covers the pen and the gate where the keeper arrives; it stops short of the
  // money table so that collecting never opens the panel.
  auto* trigger = root->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->center = {0.0f, 1.0f, (PEN_TRIGGER_NORTH - PEN_HALF) * 0.5f};
  trigger->size = {PEN_HALF * 2.0f, 2.0f, PEN_TRIGGER_NORTH + PEN_HALF};

  GameObject* pen = scene.Create("Pen", root);
  constexpr float H = 0.9f, T = 0.16f;
  AddFence(scene, pen, {0.0f, H * 0.5f, -PEN_HALF}, {PEN_HALF * 2.0f, H, T});
  AddFence(scene, pen, {-PEN_HALF, H * 0.5f, (PEN_NORTH - PEN_HALF) * 0.5f}, {T, H, PEN_NORTH + PEN_HALF});
  AddFence(scene, pen, {PEN_HALF, H * 0.5f, (PEN_NORTH - PEN_HALF) * 0.5f}, {T, H, PEN_NORTH + PEN_HALF});
  float westLen = (GATE_X - GATE_HALF) + PEN_HALF, eastLen = PEN_HALF - (GATE_X + GATE_HALF);
  AddFence(scene, pen, {-PEN_HALF + westLen * 0.5f, H * 0.5f, PEN_NORTH}, {westLen, H, T});
  AddFence(scene, pen, {PEN_HALF - eastLen * 0.5f, H * 0.5f, PEN_NORTH}, {eastLen, H, T});

  // Feeder: the trough, the rubbed surface and the feeding camera's waypoint.
  GameObject* feeder = scene.Create("Feeder", root);
  feeder->transform.localPosition = FEEDER_IN_CELL;
  // The feeder's first child stands in for the food until the feeder makes the real food mesh.
  scene.Create("FoodPlaceholder", feeder);
  models::AddRenderer(feeder, models::SharedMesh("Feeder", [] {
                        Mesh m;
                        m.Append(shapes::Box({1.4f, 0.5f, 0.8f}, Rgb(0x8B5A2B)), Place({0.0f, 0.25f, 0.0f}));
                        m.Append(shapes::Box({1.2f, 0.1f, 0.6f}, Rgb(0xD9B26F)), Place({0.0f, 0.5f, 0.0f}));
                        return m;
                      }),
                      true);
  auto* feederBox = feeder->AddComponent<BoxCollider>();
  feederBox->center = {0.0f, 0.25f, 0.0f};
  feederBox->size = {1.4f, 0.5f, 0.8f};
  feeder->AddComponent<NavMeshObstacleBox>(glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(1.4f, 0.5f, 0.8f));
  GameObject* mechanic = scene.Create("FeederMechanic", feeder);
  mechanic->layer = Layer::FeederMechanic;
  auto* rubbed = mechanic->AddComponent<BoxCollider>();
  rubbed->center = {0.0f, 0.55f, 0.0f};
  rubbed->size = {1.2f, 0.2f, 0.6f};
  GameObject* feedingView = scene.Create("FeedingCameraWaypoint", feeder);
  feedingView->transform.localPosition = {0.0f, 2.6f, 2.4f};
  feedingView->transform.localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) *
                                         glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  auto* filler = feeder->AddComponent<FoodFiller>();
  filler->feedingCameraWaypoint = feedingView;
  filler->mechanicCollider = rubbed;
  filler->foodTemplate = FoodPiece;
  filler->fullFoodTemplate = FeederFood;

  // Money table, outside the pen's trigger, with its pile of bills.
  GameObject* table = scene.Create("MoneyTable", root);
  table->transform.localPosition = MONEY_TABLE_IN_CELL;
  models::AddRenderer(table, models::SharedMesh("MoneyTable", [] {
                        Mesh m;
                        m.Append(shapes::Box({1.1f, 0.1f, 0.9f}, Rgb(0xC08A55)), Place({0.0f, 0.55f, 0.0f}));
                        for (float x : {-0.45f, 0.45f})
                          for (float z : {-0.35f, 0.35f}) m.Append(shapes::Box({0.1f, 0.5f, 0.1f}, Rgb(0x7A5232)), Place({x, 0.25f, z}));
                        return m;
                      }),
                      true);
  auto* tableTrigger = table->AddComponent<BoxCollider>();
  tableTrigger->isTrigger = true;
  tableTrigger->center = {0.0f, 1.0f, 0.0f};
  tableTrigger->size = {1.2f, 2.0f, 1.0f};
  GameObject* bills = scene.Create("BillsHolder", table);
  MeshHandle bill = models::SharedMesh("Bill", [] {
    Mesh m;
    m.Append(shapes::Box({0.5f, 0.05f, 0.26f}, Rgb(0x5BC46A)), Place({0.0f, 0.025f, 0.0f}));
    return m;
  });
  for (int i = 0; i < 12; ++i) {
    GameObject* b = scene.Create("Bill", bills);
    b->transform.localPosition = {(i % 2) * 0.3f - 0.15f, 0.6f + static_cast<float>(i / 2) * 0.05f, 0.0f};
    models::AddRenderer(b, bill, false);
    b->SetActive(false);
  }
  auto* moneyTable = table->AddComponent<MoneyTable>();
  moneyTable->BillsHolder = bills;
  moneyTable->flyingBillTemplate = money::MakeFlyingBill;

  // Signs over the feeder and the table, shown by the enclosure when they apply.
  GameObject* noFood = scene.Create("OutOfFoodSign", root);
  noFood->transform.localPosition = FEEDER_IN_CELL + glm::vec3(0.0f, 2.0f, 0.0f);
  GameObject* foodIcon = scene.Create("ImageFood", noFood);
  models::AddRenderer(foodIcon, models::SharedMesh("OutOfFoodSign", [] {
                        Mesh m;
                        m.Append(shapes::RoundedBox({0.8f, 0.8f, 0.12f}, 0.1f, Rgb(0xFF5A4E)), Place({0.0f, 0.0f, 0.0f}));
                        return m;
                      }),
                      false);
  noFood->SetActive(false);
  enclos->outOfFoodSignSprite = noFood;
  GameObject* cash = scene.Create("CashSign", root);
  cash->transform.localPosition = MONEY_TABLE_IN_CELL + glm::vec3(0.0f, 2.0f, 0.0f);
  models::AddRenderer(cash, models::SharedMesh("CashSign", [] {
                        Mesh m;
                        m.Append(shapes::Cylinder(0.4f, 0.1f, Rgb(0xFFD23D), 14), Place({0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}));
                        return m;
                      }),
                      false);
  cash->SetActive(false);
  enclos->cashSignSprite = cash;

  // Where the wandering animals start, spread over the pen.
  for (glm::vec3 at : {glm::vec3(-1.2f, 0.0f, -0.8f), glm::vec3(1.2f, 0.0f, -1.2f), glm::vec3(0.6f, 0.0f, 0.6f)}) {
    GameObject* spawn = scene.Create("Spawn", root);
    spawn->tag = "Spawn";
    spawn->transform.localPosition = at;
  }
  return root;
}

}  // namespace

Platform* BuildPad(Scene& scene, GameObject* parent, const PadLayout& layout) {
  GameObject* pad = scene.Create(layout.name, parent);
  glm::vec3 center{layout.cell.x, GROUND_HEIGHT, layout.cell.y};
  pad->transform.SetPosition(center - Platform::relativeCenterPosition);
  auto* platform = pad->AddComponent<Platform>();
  platform->platformType = layout.type;
  platform->defaultActive = layout.defaultActive;
  platform->forcedPrice = layout.forcedPrice;
  platform->initialCost = layout.initialCost;
  auto* trigger = pad->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->center = Platform::relativeCenterPosition + glm::vec3(0.0f, 1.5f, 0.0f);
  trigger->size = {PAD_CELL_SIZE - 1.0f, 3.0f, PAD_CELL_SIZE - 1.0f};

  AddPriceDisplay(scene, pad, platform);
  if (layout.type == PLATFORM_TYPE::ENCLOSURE) AddLockSign(scene, pad, platform);

  GameObject* floor = scene.Create("Floor", pad);
  floor->transform.localPosition = Platform::relativeCenterPosition;
  platform->floor = floor;

  GameObject* placeholder = scene.Create("Placeholder", floor);
  models::AddRenderer(placeholder, Slab("PadForSale", Rgb(0xFFD95E), 0.4f), false);
  AddWalkableCollider(placeholder, 0.4f);

  GameObject* ground = scene.Create("Ground", floor);
  glm::vec4 tile = layout.type == PLATFORM_TYPE::ENCLOSURE ? Rgb(0xC9A66B) : Rgb(0xE9D3A3);
  models::AddRenderer(ground, Slab(layout.type == PLATFORM_TYPE::ENCLOSURE ? "PadEnclosureFloor" : "PadFloor", tile, 0.0f),
                      false);
  AddWalkableCollider(ground, 0.0f);
  ground->AddComponent<NavMeshSource>(NavArea::Walkable);
  ground->SetActive(false);

  // The bought floor grows from the middle of its cell.
  AnimationTrack grow{"Ground", TrackProperty::LocalScale, Interpolation::Smooth,
                      {{0.0f, glm::vec3(0.3f, 1.0f, 0.3f)}, {0.35f, glm::vec3(1.08f, 1.0f, 1.08f)}, {0.5f, glm::vec3(1.0f)}}};
  floor->AddComponent<Animation>(std::vector<AnimationClip>{{"Bought", 0.5f, WrapMode::Once, {grow}}});

  Enclos* enclos = nullptr;
  if (layout.type == PLATFORM_TYPE::ENCLOSURE) {
    GameObject* enclosure = BuildEnclosure(scene, floor, layout.species);
    enclosure->SetActive(false);
    enclos = enclosure->GetComponent<Enclos>();
    GameObject* waypoint = scene.Create("Waypoint", pad);
    waypoint->transform.localPosition = Platform::relativeCenterPosition + WAYPOINT_IN_CELL;
  }

  // Once, from where they rest, before any animation can move them.
  platform->GetUniqueId();
  if (enclos) enclos->GetUniqueId();
  return platform;
}

}  // namespace lumora
