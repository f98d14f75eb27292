#pragma once
// A small headless zoo for the visitors: a "Path" strip along x with keeper-only ground north of
// it (where the pens stand) and a "VisitorOnly" pier running south to the boat; enclosures under
// a world manager, each with a trigger over its stretch of path; the boat with four figures on
// deck, its loop animation and its panel; the inventory, a recording audio system and a keeper
// that can be put into a trigger.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "content/sounds/sound_cues.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "core/unique_id.h"
#include "monetization/ui_monetization_manager.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_scene.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "support/headless_fixture.h"
#include "support/stand_in_keeper.h"
#include "ui/audio_manager.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "visitors/visitor.h"
#include "visitors/visitor_emoji_player.h"
#include "visitors/visitor_skin_manager.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora::test {

// The parts of a figure's look, as the content gives them: body materials whose names carry
// the hair colour, two head accessories, a hat that hides the hair, glasses for everyone and two
// men-only face accessories, two hairpieces with their own renderers.
inline Material Mat(const char* name, glm::vec4 colour = glm::vec4(1.0f)) {
  Material m;
  m.name = name;
  m.color = colour;
  return m;
}

inline void AddLook(Scene& s, GameObject* figure, VisitorSkinManager* look) {
  look->maleMaterials = {Mat("MaleBlue_darkhair", {0.2f, 0.3f, 0.9f, 1}),
                         Mat("MaleGreen_blondhair", {0.2f, 0.8f, 0.3f, 1})};
  look->femaleMaterials = {Mat("FemaleCoral_redhair", {1.0f, 0.5f, 0.4f, 1}),
                           Mat("FemaleYellow_brownhair", {1.0f, 0.9f, 0.2f, 1}),
                           Mat("FemalePlain", {0.9f, 0.9f, 0.9f, 1})};
  look->blondHairMaterial = Mat("BlondHair");
  look->redHairMaterial = Mat("RedHair");
  look->brownHairMaterial = Mat("BrownHair");
  look->darkHairMaterial = Mat("DarkHair");
  look->whiteHairBaseMaterial = Mat("WhiteHairBase");
  auto part = [&](const char* name, bool withRenderer = false) {
    GameObject* o = s.Create(name, figure);
    if (withRenderer) o->AddComponent<MeshRenderer>(UnitQuad(), Mat("HairDefault"));
    o->SetActive(true);  // shown as built: the look decides
    return Ref<GameObject>(o);
  };
  look->bodyRenderer = s.Create("Body", figure)->AddComponent<MeshRenderer>(UnitQuad(), Mat("Undressed"));
  look->headAccessories = {part("Cap"), part("SunHat")};
  look->headAccessoriesWithNoHair = {part("BucketHat")};
  Ref<GameObject> moustache = part("Moustache");
  Ref<GameObject> beard = part("Beard");
  look->faceAccessories = {part("Glasses"), moustache, part("Sunglasses"), beard};
  look->faceAccessoriesForMenOnly = {moustache, beard};
  look->femaleHairTransforms = {part("Ponytail", true), part("Bun", true)};
}

// Pictures of the bubble's faces, registered once for the run.
struct BubblePictures {
  std::vector<Picture> good, bad, lookAt;
  static const BubblePictures& Get() {
    static BubblePictures p{{Resources::Register("test/good1"), Resources::Register("test/good2")},
                            {Resources::Register("test/bad1"), Resources::Register("test/bad2")},
                            {Resources::Register("test/look1"), Resources::Register("test/look2")}};
    return p;
  }
};

// A visitor as the boat creates it: Visitor disabled, an agent on the visitors' areas, a body on
// the "Walker" layer, a look, a bubble and an animator with "velocity".
inline GameObject* TestVisitor(Scene& s) {
  GameObject* v = s.Create("Visitor");
  v->layer = Layer::Walker;
  auto* body = v->AddComponent<CapsuleCollider>();
  body->radius = 0.3f;
  body->height = 1.6f;
  body->center = {0.0f, 0.8f, 0.0f};
  auto* agent = v->AddComponent<NavMeshAgent>();
  agent->radius = 0.3f;
  agent->speed = Boat::BASE_VISITOR_SPEED;
  agent->areaMask = NavMesh::AreaMask({"Path", "VisitorOnly"});
  agent->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  auto* visitor = v->AddComponent<Visitor>();
  visitor->SetEnabled(false);
  AddLook(s, v, v->AddComponent<VisitorSkinManager>());

  GameObject* bubble = s.Create("Bubble", v);
  auto* emoji = bubble->AddComponent<VisitorEmojiPlayer>();
  const BubblePictures& pictures = BubblePictures::Get();
  emoji->GoodEmojis = pictures.good;
  emoji->BadEmojis = pictures.bad;
  emoji->LookAtEmojis = pictures.lookAt;
  emoji->emojiImage = s.Create("Emoji", bubble)->AddComponent<Image>();
  emoji->cashText = s.Create("Cash", bubble)->AddComponent<Text>();
  emoji->cashImage = s.Create("CashIcon", bubble)->AddComponent<Image>();
  emoji->bubbleAnimation = bubble->AddComponent<Animation>(std::vector<AnimationClip>{
      {.name = "Pop",
       .length = 0.5f,
       .tracks = {{.property = TrackProperty::LocalScale, .keys = {{0, glm::vec3(0)}, {0.5f, glm::vec3(1)}}}}}});
  visitor->emojiPlayer = emoji;

  AnimatorController walk;
  walk.parameters = {{"velocity", AnimatorParameterType::Float, 0.0f}};
  walk.states = {{.name = "Idle"}};
  s.Create("Model", v)->AddComponent<Animator>(walk);
  return v;
}

class VisitorScene : public HeadlessFixture {
 protected:
  static constexpr glm::vec3 BOAT_AT{0.0f, 0.0f, -10.0f};  // its keys start with "Boat100"
  static constexpr const char* BOAT_ID = "Boat100";
  static constexpr glm::vec3 AWAY{15.0f, 1.0f, -12.0f};  // the keeper, off every trigger
  static constexpr float BOAT_LOOP_LENGTH = 4.0f;

  struct Pen {
    const char* name = "Pen";
    float x = 0.0f;   // the pen stands north of the path at (x, 0, 5)
    int animals = 0;  // 10 gold a visitor each
    int food = 0;
    glm::vec3 waypoint{0.0f};  // world; (x, 1, 0) on the path when left at zero
  };

  VisitorScene() { engine().AddSystem(&audio); }

  void StoreBoat(const char* suffix, int value) { settings().SetInt(std::string(BOAT_ID) + suffix, value); }

  // Builds the scene and steps until the world manager has its walkable mesh.
  void Build(std::vector<Pen> pens, int gold = 0, bool withBoat = true) {
    settings().SetInt("Inventory_GOLD", gold);
    for (const Pen& p : pens) {
      std::string id = BuildUniqueId(p.name, PenPosition(p));
      // Written in full: a test may build its zoo again on the same store.
      settings().SetInt(id + Enclos::NUMBER_OF_ANIMALS_PPREF, p.animals);
      settings().SetInt(id + Enclos::CURRENT_FOOD_PPREF, p.food);
      settings().SetInt(id + Enclos::GOLD_PPREF, 0);
    }

    Scene& s = LoadEmptyScene();
    s.BeginBuild();
    // Ready once the walkable mesh is there, as the zoo's start-up has it, without bringing up
    // a whole game.
    game = s.Create("GameManager")->AddComponent<GameManager>();
    game->SetEnabled(false);
    inventory = s.Create("InventoryManager")->AddComponent<InventoryManager>();
    SetUpAudioManager(*s.Create("AudioManager")->AddComponent<AudioManager>());
    monetization = s.Create("UIMonetizationManager")->AddComponent<UIMonetizationManager>();

    GameObject* root = s.Create("WorldManager");
    world = root->AddComponent<WorldManager>();
    auto* surface = root->AddComponent<NavMeshSurface>();
    world->walkableSurfaces.emplace_back(surface);
    AddFloor(s, root, {0, 1, 0}, {40, 3}, NavArea::Path);                // z in [-1.5, 1.5]
    AddFloor(s, root, {0, 1, 5.5f}, {40, 8}, NavArea::Walkable);         // keeper ground, z in [1.5, 9.5]
    AddFloor(s, root, {0, 1, -5.25f}, {4, 7.5f}, NavArea::VisitorOnly);  // the pier, z in [-9, -1.5]

    enclosures.clear();
    for (const Pen& p : pens) {
      GameObject* pen = s.Create(p.name, root);
      pen->transform.localPosition = PenPosition(p);
      auto* trigger = pen->AddComponent<BoxCollider>();
      trigger->isTrigger = true;
      // Over the path in front of the pen and its waypoint.
      glm::vec3 wp = Waypoint(p);
      float south = -1.5f, north = wp.z + 1.5f;
      trigger->center = glm::vec3(wp.x, 1.0f, (south + north) / 2) - PenPosition(p);
      trigger->size = {3.0f, 4.0f, north - south};
      enclosures.push_back(pen->AddComponent<Enclos>());
    }

    visitorsParent = s.Create("Visitors");
    if (withBoat) BuildBoat(s);

    keeperManager = AddStandInKeeper(s, AWAY);
    keeper = keeperManager->gameObject();
    s.EndBuild();

    // No pad above the pens in this small zoo: each gets its waypoint here.
    for (size_t i = 0; i < pens.size(); ++i) {
      GameObject* wp = s.Create("Waypoint");
      wp->transform.localPosition = Waypoint(pens[i]);
      enclosures[i]->waypoint = wp;
    }
    inventory->InitializeInventory();
    ASSERT_TRUE(StepUntil([this] { return world->initialized; }, 120));
    game->isReady = true;
  }

  void BuildBoat(Scene& s) {
    GameObject* o = s.Create("Boat");
    o->transform.localPosition = BOAT_AT;
    auto* trigger = o->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = {0.0f, 1.0f, 2.0f};
    trigger->size = {4.0f, 3.0f, 3.0f};
    GameObject* hull = s.Create("Hull", o);
    boat = o->AddComponent<Boat>();
    boatAnimation = o->AddComponent<Animation>(
        std::vector<AnimationClip>{{.name = Boat::BOAT_LOOP_CLIP,
                                    .length = BOAT_LOOP_LENGTH,
                                    .tracks = {{.path = "Hull",
                                                .keys = {{0, glm::vec3(0)},
                                                         {BOAT_LOOP_LENGTH / 2, glm::vec3(0, 0, -30)},
                                                         {BOAT_LOOP_LENGTH, glm::vec3(0)}}}}}});
    boat->boatAnimation = boatAnimation;
    boat->visitorTemplate = TestVisitor;
    boat->visitorsParent = visitorsParent;
    for (int i = 0; i < 4; ++i) {
      GameObject* figure = s.Create("Figure", hull);
      // Over the pier's end, far enough apart that their agents do not touch.
      figure->transform.localPosition = {-1.2f + 0.8f * static_cast<float>(i), 1.0f, 1.5f};
      auto* look = figure->AddComponent<VisitorSkinManager>();
      AddLook(s, figure, look);
      boat->fakeVisitors.emplace_back(look);
    }

    GameObject* panelRoot = s.Create("BoatPanel");
    panel = panelRoot->AddComponent<UIBoatManager>();
    panel->panel = s.Create("Panel", panelRoot);
    panel->panel->SetActive(false);
    auto button = [&](const char* name) { return s.Create(name, panel->panel.Get())->AddComponent<Button>(); };
    auto text = [&](const char* name) { return s.Create(name, panel->panel.Get())->AddComponent<Text>(); };
    panel->closeButton = button("Close");
    panel->maxNumberOfVisitorButton = button("VisitorsUpgrade");
    panel->visitorSpeedFactorButton = button("SpeedUpgrade");
    panel->maxNumberOfVisitorText = text("Visitors");
    panel->maxNumberOfVisitorUpgradPriceText = text("VisitorsPrice");
    panel->visitorSpeedFactorText = text("Speed");
    panel->visitorSpeedFactorUpgradePriceText = text("SpeedPrice");
    boat->uiBoatManager = panel;
  }

  static glm::vec3 PenPosition(const Pen& p) { return {p.x, 0.0f, 5.0f}; }
  static glm::vec3 Waypoint(const Pen& p) {
    return p.waypoint == glm::vec3(0.0f) ? glm::vec3(p.x, 1.0f, 0.0f) : p.waypoint;
  }

  // The keeper steps into the boat's trigger, or away from it; one frame for the physics.
  void KeeperToBoat() {
    keeper->transform.SetPosition(BOAT_AT + glm::vec3(0.0f, 1.0f, 2.0f));
    Step();
  }
  void KeeperAway() {
    keeper->transform.SetPosition(AWAY);
    Step();
  }

  std::vector<Visitor*> Visitors() const { return ActiveScene().FindObjectsOfType<Visitor>(true); }
  int Gold() const { return inventory->GetResourceAmmount(ResourceType::GOLD); }
  int Taps() { return services().haptics().tapCount(); }
  static std::string Shown(const Ref<Text>& text) { return text->text; }
  static bool Shown(const Ref<GameObject>& o) { return o->activeSelf(); }

  AudioSystem audio{true};
  GameManager* game = nullptr;
  InventoryManager* inventory = nullptr;
  UIMonetizationManager* monetization = nullptr;
  WorldManager* world = nullptr;
  std::vector<Enclos*> enclosures;
  GameObject* visitorsParent = nullptr;
  Boat* boat = nullptr;
  Animation* boatAnimation = nullptr;
  UIBoatManager* panel = nullptr;
  GameObject* keeper = nullptr;
  PlayerManager* keeperManager = nullptr;
};

}  // namespace lumora::test
