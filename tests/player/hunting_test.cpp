// The hunt on a small walkable field: which animals can be tapped, aiming through the scope,
// the dart's hit or miss, the view's return and the animals becoming targetable again.
#include <gtest/gtest.h>

#include "content/models/world.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/shapes.h"
#include "player/ai_animal.h"
#include "player/animal_animator.h"
#include "player/animal_spawn_manager.h"
#include "player/player_aiming_manager.h"
#include "player/player_hunting_manager.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "ui/ui_animal_collect.h"
#include "ui/ui_manager.h"

#include "support/test_box.h"

namespace lumora {
namespace {

// Plays hunts from tap to catch by queueing pointer events, stepping frames and reading the state
// of the keeper's managers and the animals. Build makes a field with a keeper and hand-made
// animals and leaves the managers in the fixture's fields, so it has to run before a helper or a
// check uses them. A hunt then goes through a tap on the animal, a second touch that aims and
// throws on lifting, the dart's flight, and the camera's glide back. The phase, the targetable
// state and the camera's return change on different frames, which is why the tests wait for them
// separately. The last test repeats the course in the real savanna scene.
MeshHandle BodyBox() { return test::TestBox("hunt-test-body", 1.5f); }

class HuntingTest : public NavFixture {
 protected:
  static constexpr glm::vec3 KEEPER{0.0f, 1.0f, 0.0f};
  static constexpr glm::vec3 NEAR_SPOT{0.0f, 1.0f, 4.0f};  // inside the zone
  static constexpr glm::vec3 FAR_SPOT{0.0f, 1.0f, 24.0f};  // well outside it
  static constexpr float ZONE_RADIUS = 10.0f;              // wide enough that a released animal wanders on inside

  // The viewport size is static and outlives a test, so it is saved here and put back in TearDown.
  // The drag figures in the aiming test hold only for 1080 x 1920.
  void SetUp() override {
    savedViewport_ = Camera::ViewportSize();
    Camera::SetViewportSize({1080.0f, 1920.0f});
  }
  void TearDown() override { Camera::SetViewportSize(savedViewport_); }

  // The keeper at the origin facing the field, and animals at the given places.
  void Build(std::initializer_list<glm::vec3> animalSpots) {
    Scene& s = LoadEmptyScene(1, "Biome");
    s.BeginBuild();
    auto* game = s.Create("GameManager")->AddComponent<GameManager>();
    game->isReady = true;
    // With the flag set by hand and the component disabled, the keeper finds a ready conductor
    // without a whole game being started.
    game->SetEnabled(false);
    NavMeshSurface* surface = AddSurface(s);
    AddFloor(s, surface->gameObject(), {0.0f, 1.0f, 0.0f}, {80.0f, 80.0f});
    inventory = s.Create("Inventory")->AddComponent<InventoryManager>();
    keeper = s.Create("Player");
    keeper->tag = "Player";
    keeper->AddComponent<PlayerMover>();
    PlaceKeeper(s, KEEPER);
    for (glm::vec3 at : animalSpots) animals.push_back(AddAnimal(s, at));
    s.EndBuild();
    manager = keeper->GetComponent<PlayerManager>();
    mover = keeper->GetComponent<PlayerMover>();
    hunting = keeper->GetComponent<PlayerHuntingManager>();
    aiming = keeper->GetComponent<PlayerAimingManager>();
    // Set before the first step, so that the first contacts already use this radius: an animal 4
    // away is inside and one 24 away stays outside, even with its own volume of radius 2. The cast
    // relies on the trigger being a sphere.
    static_cast<SphereCollider*>(hunting->triggerCollider.Get())->radius = ZONE_RADIUS;
    // The surface is rebuilt once the floor stands, and before the first step lets the animals'
    // agents run on it.
    Rebuild(surface);
    Step();
    // A failed ASSERT leaves only this function, not the test that called it; the test goes on,
    // with the failure recorded.
    ASSERT_TRUE(manager->initialized);
  }

  // Wires by hand the parts AIAnimal refers to: a trigger volume on the root, a model with an
  // animator and a box to aim at, a body collider and a separate collider for the stunned state.
  // It must run between BeginBuild and EndBuild, as Build does it.
  AIAnimal* AddAnimal(Scene& s, glm::vec3 at) {
    GameObject* o = s.Create("Animal");
    o->layer = Layer::Animal;
    o->transform.localPosition = at;
    auto* volume = o->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 2.0f;
    o->AddComponent<NavMeshAgent>()->radius = 0.3f;
    GameObject* model = s.Create("Model", o);
    AnimatorController c;
    c.parameters = {{"isWalking", AnimatorParameterType::Bool},
                    {"isRunning", AnimatorParameterType::Bool},
                    {"isDead", AnimatorParameterType::Bool}};
    c.clips = {{.name = "Sleep_death", .length = 1.5f}};
    c.states = {{.name = "Idle"}};
    model->AddComponent<Animator>(c);
    GameObject* box = s.Create("Box", model);
    box->transform.localPosition = {0.0f, 1.0f, 0.0f};  // its middle is where the aim starts
    box->AddComponent<MeshRenderer>(BodyBox(), Material{});
    GameObject* part = s.Create("Body", o);
    part->layer = Layer::AnimalPart;
    o->AddComponent<AnimalAnimator>();
    auto* animal = o->AddComponent<AIAnimal>();
    animal->mainTransform = model;
    animal->bodyRenderer = model;
    animal->meshCollider = part->AddComponent<MeshCollider>();
    animal->captureCircle = s.Create("Circle", o);
    // The circle and the sniper button start switched off, so finding them active later proves
    // that entering the zone turned them on.
    animal->captureCircle->SetActive(false);
    animal->sniperButton = s.Create("Sniper", o);
    animal->sniperButton->SetActive(false);
    GameObject* stunned = s.Create("Stunned", o);
    stunned->layer = Layer::AnimalPart;
    animal->stunnedCollider = stunned->AddComponent<SphereCollider>();
    animal->stunnedCollider->SetEnabled(false);
    return animal;
  }

  // The result depends on where the camera stands now, so take it right before the tap; a point
  // kept from before a hunt or a move of the keeper would be stale. The conversion to vec2 drops
  // the depth.
  glm::vec2 ScreenPointOf(glm::vec3 world) const { return glm::vec2(Camera::main()->WorldToScreenPoint(world)); }
  glm::vec2 ScreenPointOf(const AIAnimal* a) const {
    return ScreenPointOf(a->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  }
  // Press and lift go into separate frames, so the game sees the finger down for one whole frame
  // before it is up.
  void Tap(glm::vec2 at) {
    input().QueuePointer(true, at);
    Step();
    input().QueuePointer(false, at);
    Step();
  }
  // True only when both markers show, so a false result says that at least one is off, not that
  // both are.
  bool Circled(const AIAnimal* a) const { return a->captureCircle->activeSelf() && a->sniperButton->activeSelf(); }
  bool ScopeShown() const { return hunting->sniperCanvas->activeSelf(); }
  float Fov() const { return hunting->playerCamera->fieldOfView; }

  // Taps the animal, then aims with a drag (none: a tap) and lifts the finger: one shot.
  void HuntAndShoot(AIAnimal* a, glm::vec2 drag) {
    Tap(ScreenPointOf(a));
    ASSERT_EQ(manager->GetGamePhase(), GamePhase::HUNTING);
    const glm::vec2 from{540.0f, 700.0f};
    input().QueuePointer(true, from);
    Step();
    // Without a drag no move is queued, which keeps the aim at its starting point. The lift is at
    // from + drag in both cases, so it adds no movement of its own.
    if (drag != glm::vec2(0.0f)) {
      input().QueuePointerMove(from + drag);
      Step();
    }
    input().QueuePointer(false, from + drag);
    Step();
    ASSERT_TRUE(aiming->shooting);
  }

  InventoryManager* inventory = nullptr;
  GameObject* keeper = nullptr;
  PlayerManager* manager = nullptr;
  PlayerMover* mover = nullptr;
  PlayerHuntingManager* hunting = nullptr;
  PlayerAimingManager* aiming = nullptr;
  std::vector<AIAnimal*> animals;

 private:
  glm::vec2 savedViewport_{0.0f};
};

TEST_F(HuntingTest, OnlyAnAwakeAnimalThatEnteredTheZoneCanBeTappedForAHunt) {
  Build({NEAR_SPOT, FAR_SPOT});
  AIAnimal* near = animals[0];
  AIAnimal* far = animals[1];
  EXPECT_TRUE(hunting->IsTargetable(near));
  EXPECT_TRUE(Circled(near));
  EXPECT_FALSE(hunting->IsTargetable(far));

  // Tapping the animal outside the zone does nothing.
  Tap(ScreenPointOf(far));
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::NORMAL);
  EXPECT_FALSE(ScopeShown());

  // A sleeping animal that comes into the zone is neither circled nor targetable.
  far->Stun();
  // This puts the keeper at z = 20, 4 from the far animal and 16 from where the near one began, so
  // one step of the keeper tests entering and leaving the zone together. The far animal is stunned
  // beforehand, so it is asleep when it enters.
  keeper->transform.SetPosition(FAR_SPOT - glm::vec3(0.0f, 0.0f, 4.0f));
  Step(2);
  EXPECT_FALSE(hunting->IsTargetable(far));
  EXPECT_FALSE(far->captureCircle->activeSelf());
  EXPECT_FALSE(hunting->IsTargetable(near)) << "left behind";
  EXPECT_FALSE(Circled(near));
  Tap(ScreenPointOf(far));
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::NORMAL);
}

TEST_F(HuntingTest, ATapStartsTheHuntAndATapThroughTheScopeHitsAndPutsTheAnimalToSleep) {
  Build({NEAR_SPOT});
  AIAnimal* a = animals[0];
  Tap(ScreenPointOf(a));
  ASSERT_EQ(manager->GetGamePhase(), GamePhase::HUNTING);
  EXPECT_TRUE(ScopeShown());
  EXPECT_FALSE(mover->controlsEnabled);
  EXPECT_FLOAT_EQ(Fov(), PlayerAimingManager::AIMING_CAMERA_FOV);
  EXPECT_FALSE(hunting->IsTargetable(a));
  EXPECT_FALSE(Circled(a));
  EXPECT_FALSE(aiming->shooting) << "lifting the finger that started the hunt throws nothing";

  // Touch and lift without a drag: the aim is the animal raised by 1.
  const glm::vec3 aimPoint = a->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  // The touch is deliberately away from the animal's place on screen: the aim comes from the drag,
  // which is zero here, and not from where the finger lands.
  input().QueuePointer(true, {300.0f, 500.0f});
  Step();
  input().QueuePointer(false, {300.0f, 500.0f});
  Step();
  ASSERT_TRUE(aiming->shooting);
  EXPECT_LT(glm::distance(aiming->realAimingTarget, aimPoint), 1e-4f);
  EXPECT_EQ(a->GetAnimalState(), AnimalState::LOCKED);
  EXPECT_FALSE(ScopeShown());

  Ref<GameObject> dart = scene().Find("Dart");
  ASSERT_TRUE(dart);
  // It flies along the middle of the screen at the shot, straight through the aim.
  const Transform& d = dart->transform;
  glm::vec3 off = aimPoint - d.position();
  // Taking away the part of off that lies along the flight leaves its sideways distance from the
  // aim, which must be nearly zero. The next check needs the aim ahead of the dart, since a line
  // through it would also fit a dart flying away.
  EXPECT_LT(glm::length(off - glm::dot(off, d.forward()) * d.forward()), 1e-3f);
  EXPECT_GT(glm::dot(off, d.forward()), 0.0f);
  // The reference turns false once the dart is destroyed, so this waits for the end of the flight,
  // within 600 frames or ten seconds.
  ASSERT_TRUE(StepUntil([dart] { return !dart; }, 600));
  EXPECT_TRUE(a->isStunned);
  // The view stays on the sleeping animal for its sleep clip and half a second.
  const double arrived = Time::time();
  const float sleep = a->animalAnimator->GetDeathAnimationDuration(a->GetAnimalType());
  ASSERT_GT(sleep, 0.0f);
  ASSERT_TRUE(StepUntil([this] { return manager->GetGamePhase() != GamePhase::HUNTING; }, 600));
  // The phase is only looked at once a frame, so the wait may be off by up to 2.5 frames, about
  // 0.04 seconds.
  EXPECT_NEAR(Time::time() - arrived, sleep + PlayerAimingManager::SLEEP_SETTLE_SECONDS, 2.5 / 60.0);

  EXPECT_FLOAT_EQ(Fov(), PlayerAimingManager::BASE_CAMERA_FOV);
  EXPECT_TRUE(mover->controlsEnabled);
  EXPECT_FALSE(aiming->enabled());
  // Leaving HUNTING is not yet NORMAL: the phase passes through END_HUNTING, and it takes one more
  // tick to get there.
  Step();
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::NORMAL);
  ASSERT_TRUE(StepUntil([this] { return !hunting->IsCameraReturning(); }, 600));
  Step(3);
  EXPECT_LT(glm::distance(hunting->playerCamera->transform().localPosition, hunting->initialLocalCameraPosition),
            PlayerHuntingManager::CAMERA_ARRIVAL_DISTANCE + 1e-4f);
  EXPECT_FALSE(hunting->IsTargetable(a)) << "asleep, it is collected, not hunted";
}

TEST_F(HuntingTest, TheAimFollowsTheDragUpToFourUnitsAcrossAndTwoAndAQuarterUp) {
  Build({NEAR_SPOT});
  Tap(ScreenPointOf(animals[0]));
  const glm::vec2 from{540.0f, 700.0f};
  input().QueuePointer(true, from);
  Step();
  // 1080 x 1920 pixels: 30 units across the whole width, 30 up the whole height.
  struct Case {
    glm::vec2 drag;
    glm::vec2 delta;
  };
  for (Case c :
       {Case{{72.0f, 0.0f}, {2.0f, 0.0f}}, Case{{144.0f, 0.0f}, {4.0f, 0.0f}}, Case{{500.0f, 0.0f}, {4.0f, 0.0f}},
        Case{{-144.0f, 0.0f}, {-4.0f, 0.0f}}, Case{{0.0f, 144.0f}, {0.0f, 2.25f}},
        Case{{0.0f, -900.0f}, {0.0f, -2.25f}}, Case{{36.0f, 64.0f}, {1.0f, 1.0f}}}) {
    // Drags are measured from the touch-down, not from the previous case, so the cases don't add
    // up. For example 72 / 1080 * 30 = 2 across and 64 / 1920 * 30 = 1 up, while 500 pixels would
    // give 13.9 and is held at 4.
    input().QueuePointerMove(from + c.drag);
    Step();
    EXPECT_NEAR(aiming->delta.x, c.delta.x, 1e-4f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(aiming->delta.y, c.delta.y, 1e-4f) << c.drag.x << "," << c.drag.y;
    EXPECT_FLOAT_EQ(aiming->delta.z, 0.0f);
  }
  EXPECT_FALSE(aiming->shooting) << "nothing is thrown while the finger is down";
}

TEST_F(HuntingTest, AMissFliesEightUnitsReleasesTheAnimalAndItIsTargetableOnlyAfterTheViewReturns) {
  Build({NEAR_SPOT});
  AIAnimal* a = animals[0];
  HuntAndShoot(a, {144.0f, 0.0f});  // four units to the side: nothing there
  Ref<GameObject> dart = scene().Find("Dart");
  ASSERT_TRUE(dart);
  const glm::vec3 start = dart->transform.position();
  glm::vec3 last = start;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Keeps the last place seen while the dart still exists, as its transform can't be read
        // once it is gone.
        if (dart) last = dart->transform.position();
        return !dart;
      },
      600));
  // Two steps were flown on the frame of the shot (its frame tick and its end), and it lands
  // within 0.1 of its end point.
  const float step = PlayerAimingManager::DART_SPEED / 60.0f;
  EXPECT_NEAR(glm::distance(start, last) + 2.0f * step, PlayerAimingManager::MAX_DART_RANGE, 0.11f);
  EXPECT_FALSE(a->isStunned);
  EXPECT_EQ(a->GetAnimalState(), AnimalState::WANDERING);
  EXPECT_NE(manager->GetGamePhase(), GamePhase::HUNTING) << "a miss ends the hunt at once";

  // Not targetable while the view glides back; targetable again once the zone has been reset.
  bool returned = false;
  // The order is proved by the check after the loop: if the animal became targetable before the
  // camera was seen at rest, the loop would end with returned still false. The large ZONE_RADIUS
  // matters here, because the animal wanders while the camera glides.
  for (int frame = 0; frame < 600 && !hunting->IsTargetable(a); ++frame) {
    if (!hunting->IsCameraReturning()) returned = true;
    EXPECT_TRUE(returned || !hunting->IsTargetable(a));
    Step();
  }
  EXPECT_TRUE(returned);
  EXPECT_TRUE(hunting->IsTargetable(a));
  EXPECT_TRUE(Circled(a));
}

TEST_F(HuntingTest, AHuntStartedWhileTheViewReturnsStopsTheRememberedReturn) {
  Build({NEAR_SPOT});
  AIAnimal* a = animals[0];
  HuntAndShoot(a, {0.0f, -900.0f});  // down into the ground-less field: a miss
  ASSERT_TRUE(StepUntil([this] { return manager->GetGamePhase() == GamePhase::NORMAL; }, 600));
  ASSERT_TRUE(hunting->IsCameraReturning());
  // Called directly, because the animal can't be tapped while the camera is returning. No frame is
  // stepped before the checks, so the return must stop within the call itself.
  manager->StartHuntingPhase(a);
  EXPECT_FALSE(hunting->IsCameraReturning());
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::HUNTING);
  EXPECT_TRUE(aiming->enabled());
  EXPECT_FALSE(aiming->shooting);
}

TEST_F(HuntingTest, TwoContactsInOneFrameCollectASleepingAnimalOnce) {
  Build({NEAR_SPOT});
  AIAnimal* a = animals[0];
  // A second volume: the keeper meets both on the same frame.
  auto* second = a->gameObject()->AddComponent<BoxCollider>();
  second->isTrigger = true;
  second->size = glm::vec3(3.0f);
  a->Stun();
  Step();
  // Standing on the animal brings the keeper into both volumes at once. Three frames are run, so a
  // catch repeated on a later frame would also push the count past 1.
  keeper->transform.SetPosition(a->transform().position());
  Step(3);
  EXPECT_TRUE(a->isCaught);
  EXPECT_EQ(inventory->GetResourceAmmount(a->GetAnimalType()), 1);
}

// The real savanna: the keeper walks up to an elephant, taps it, darts it through the scope
// and collects it asleep.
class SavannaHuntTest : public HeadlessFixture {};

TEST_F(SavannaHuntTest, AnElephantIsTappedDartedPutToSleepAndCollected) {
  settings().SetInt("ELEPHANT", 1);
  MakeSdkReady();
  LoadGameScene(1);
  auto* spawner = FindObjectOfType<AnimalSpawnManager>();
  ASSERT_NE(spawner, nullptr);
  // The animals are looked up only after both waits, since front() on an empty list is undefined.
  // The test takes the first one found to be its elephant, which rests on the setting stored
  // before the scene loads.
  ASSERT_TRUE(StepUntil([spawner] { return spawner->isReady; }, 600));
  auto* manager = FindObjectOfType<PlayerManager>();
  ASSERT_TRUE(StepUntil([manager] { return manager->initialized; }, 600));
  auto* hunting = manager->GetComponent<PlayerHuntingManager>();
  auto* aiming = manager->GetComponent<PlayerAimingManager>();
  ASSERT_NE(hunting, nullptr);
  ASSERT_NE(aiming, nullptr);
  EXPECT_FALSE(aiming->enabled());

  AIAnimal* elephant = FindObjectsOfType<AIAnimal>().front();
  manager->transform().SetPosition(elephant->transform().position() + glm::vec3(-4.5f, 0.0f, 0.0f));
  Step(3);
  ASSERT_TRUE(hunting->IsTargetable(elephant));
  // The count is compared with this earlier value, so the test does not depend on the inventory
  // starting empty.
  const int before = PlayerManager::inventoryManager->GetResourceAmmount(ResourceType::ELEPHANT);

  glm::vec2 at(Camera::main()->WorldToScreenPoint(elephant->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f)));
  input().QueuePointer(true, at);
  Step();
  input().QueuePointer(false, at);
  Step();
  ASSERT_EQ(manager->GetGamePhase(), GamePhase::HUNTING);
  EXPECT_TRUE(hunting->sniperCanvas->activeSelf());

  const glm::vec2 middle = Camera::ViewportSize() * 0.5f;
  input().QueuePointer(true, middle);
  Step();
  input().QueuePointer(false, middle);
  Step();
  ASSERT_TRUE(aiming->shooting);
  ASSERT_TRUE(StepUntil([manager] { return manager->GetGamePhase() == GamePhase::NORMAL; }, 600));
  // A miss ends in NORMAL too, so the phase alone does not show a hit; the stunned flag does.
  EXPECT_TRUE(elephant->isStunned) << "the dart met its body";
  ASSERT_TRUE(StepUntil([hunting] { return !hunting->IsCameraReturning(); }, 600));

  manager->transform().SetPosition(elephant->transform().position());
  Step(3);
  EXPECT_TRUE(elephant->isCaught);
  EXPECT_EQ(PlayerManager::inventoryManager->GetResourceAmmount(ResourceType::ELEPHANT), before + 1);

  // Its picture flies to the elephants' counter in the HUD.
  UIAnimalCollect* collect = manager->uIAnimalCollect.Get();
  ASSERT_NE(collect, nullptr);
  ASSERT_TRUE(collect->animalUI);
  EXPECT_TRUE(collect->animalUI->activeSelf());
  EXPECT_TRUE(collect->sprite);
  EXPECT_EQ(collect->targetPosition, manager->uiManager->GetAnimalPositionInInventory(ResourceType::ELEPHANT));
}

}  // namespace
}  // namespace lumora
