// A wild animal on a small walkable field: its wandering near the spawn point, its flight from
// the keeper and calming down, and the dart's lock, stun and the collection.
#include <gtest/gtest.h>

#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_scene.h"
#include "platform/render/shapes.h"
#include "player/ai_animal.h"
#include "player/animal_animator.h"
#include "player/player_mover.h"
#include "support/stand_in_keeper.h"

#include "support/test_box.h"

namespace lumora {
namespace {

MeshHandle BodyBox() { return test::TestBox("test-body", 1.0f); }

class AIAnimalTest : public NavFixture {
 protected:
  static constexpr glm::vec3 SPAWN{0.0f, 1.0f, 0.0f};
  // About 35 units from SPAWN across the floor, against a trigger radius of 2, so a keeper parked
  // here leaves the animal alone.
  static constexpr glm::vec3 FAR_AWAY{25.0f, 1.0f, 25.0f};

  void SetUp() override {
    Scene& s = LoadEmptyScene(1, "Biome");
    // The animal's fields are filled in after AddComponent, so the whole tree is put together
    // before EndBuild and the first step comes later still.
    s.BeginBuild();
    NavMeshSurface* surface = AddSurface(s);
    AddFloor(s, surface->gameObject(), {0.0f, 1.0f, 0.0f}, {60.0f, 60.0f});
    inventory = s.Create("Inventory")->AddComponent<InventoryManager>();
    keeper = test::AddStandInKeeper(s, FAR_AWAY);
    keeper->inventoryManager = inventory;
    mover = keeper->gameObject()->AddComponent<PlayerMover>();
    mover->SetEnabled(false);  // only its controls flag is read here

    GameObject* o = s.Create("Elephant");
    o->layer = Layer::Animal;
    o->transform.localPosition = SPAWN;
    auto* trigger = o->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 2.0f;
    agent = o->AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    GameObject* model = s.Create("Model", o);
    AnimatorController c;
    c.parameters = {{"isWalking", AnimatorParameterType::Bool},
                    {"isRunning", AnimatorParameterType::Bool},
                    {"isDead", AnimatorParameterType::Bool}};
    // The 1.5 s length matters: the sleep is reported as the clip's length plus half a second,
    // hence the 2.0 expected after a stun.
    c.clips = {{.name = "Sleep_death", .length = 1.5f}};
    c.states = {{.name = "Idle"}};
    bodyAnimator = model->AddComponent<Animator>(c);
    // A body 2 long, its trunk stretched out by a scale, and the collider that takes its pose.
    GameObject* trunk = s.Create("Trunk", model);
    // One up and one forward from the model's origin, so that turning the model visibly moves the
    // baked bounds.
    trunk->transform.localPosition = {0.0f, 1.0f, 1.0f};
    trunk->transform.localScale = {1.0f, 1.0f, 2.0f};
    trunk->AddComponent<MeshRenderer>(BodyBox(), Material{});
    GameObject* part = s.Create("Body", o);
    part->layer = Layer::AnimalPart;
    o->AddComponent<AnimalAnimator>();
    animal = o->AddComponent<AIAnimal>();
    animal->mainTransform = model;
    animal->bodyRenderer = model;
    animal->meshCollider = part->AddComponent<MeshCollider>();
    animal->runSpeedFactor = 1.5f;
    GameObject* stunned = s.Create("Stunned", o);
    stunned->layer = Layer::AnimalPart;
    animal->stunnedCollider = stunned->AddComponent<SphereCollider>();
    // Starts off so that a test can see Stun switch it on.
    animal->stunnedCollider->SetEnabled(false);
    s.EndBuild();
    Rebuild(surface);
    Step();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-ready animal.
    ASSERT_TRUE(animal->initialized);
  }

  // Jumps the keeper to a point and runs two steps before returning, so callers can check the
  // reaction at once. Those steps also add a little to any time being measured.
  void KeeperTo(glm::vec3 at) {
    keeper->transform().SetPosition(at);
    Step(2);
  }

  InventoryManager* inventory = nullptr;
  PlayerManager* keeper = nullptr;
  PlayerMover* mover = nullptr;
  NavMeshAgent* agent = nullptr;
  Animator* bodyAnimator = nullptr;
  AIAnimal* animal = nullptr;
};

TEST_F(AIAnimalTest, TheFirstWanderComesAfter15To25SecondsAndStaysWithin5UnitsOfTheSpawnPoint) {
  const double created = Time::time();
  ASSERT_TRUE(StepUntil([this] { return animal->IsMoving(); }, 60 * 30));
  double waited = Time::time() - created;
  EXPECT_GE(waited, AIAnimal::MIN_DELAY_BETWEEN_MOVES);
  // The extra 0.1 s is there because the start of the walk is noticed only between steps.
  EXPECT_LE(waited, AIAnimal::MAX_DELAY_BETWEEN_MOVES + 0.1);
  EXPECT_FLOAT_EQ(agent->speed, AIAnimal::WALK_SPEED);

  // Even after a flight has carried it off, every wander point is near where it was spawned.
  KeeperTo(SPAWN + glm::vec3(0.5f, 0.0f, 0.0f));
  KeeperTo(FAR_AWAY);
  // Twice the 2 s calm-down, so the flight is over and the animal wanders again from wherever it
  // ran to.
  StepSeconds(4.0);
  ASSERT_EQ(animal->GetAnimalState(), AnimalState::WANDERING);
  // The points are random, hence 200 draws. They are measured from SPAWN and not from the animal,
  // which would expose a wander centred on its current position.
  for (int i = 0; i < 200; ++i) EXPECT_LE(Horizontal(animal->DefineNextDestination(), SPAWN), 5.0f + 1e-3f);
}

TEST_F(AIAnimalTest, TheKeeperCloseByMakesItRunAwayAndTwoSecondsApartCalmIt) {
  // One unit to the negative x side, well inside the trigger, so fleeing has to mean a larger x.
  KeeperTo(SPAWN + glm::vec3(-1.0f, 0.0f, 0.0f));
  ASSERT_EQ(animal->GetAnimalState(), AnimalState::FLEEING);
  EXPECT_FLOAT_EQ(agent->speed, AIAnimal::RUN_SPEED * 1.5f);
  glm::vec3 to = agent->destination();
  EXPECT_NEAR(Horizontal(to, SPAWN), AIAnimal::FLEEING_MOVE_DISTANCE, 0.5f);
  EXPECT_GT(to.x, SPAWN.x) << "away from the keeper";

  // Back within 2 s: still fleeing; 2 s apart: calm.
  KeeperTo(FAR_AWAY);
  StepSeconds(1.0);
  // The animal has been running meanwhile, so the keeper must go to its present position to touch
  // the trigger again.
  KeeperTo(animal->transform().position());
  KeeperTo(FAR_AWAY);
  // Over 2.5 s have now passed since the first exit but only about 1.5 s since the last, so a
  // timer that had not restarted would already show WANDERING. Another 0.6 s brings the last exit
  // to 2.1 s.
  StepSeconds(1.5);
  EXPECT_EQ(animal->GetAnimalState(), AnimalState::FLEEING) << "the calm-down began again at the last exit";
  StepSeconds(0.6);
  EXPECT_EQ(animal->GetAnimalState(), AnimalState::WANDERING);
  EXPECT_FLOAT_EQ(agent->speed, AIAnimal::WALK_SPEED);
  EXPECT_FLOAT_EQ(animal->currentCaptureTime, 0.0f);
}

TEST_F(AIAnimalTest, NoFlightWhileTheKeepersControlsAreOff) {
  // The approach below is the one that causes a flight in the previous test; this flag is the only
  // difference.
  mover->controlsEnabled = false;  // a hunt is under way
  KeeperTo(SPAWN + glm::vec3(-1.0f, 0.0f, 0.0f));
  EXPECT_EQ(animal->GetAnimalState(), AnimalState::WANDERING);
}

TEST_F(AIAnimalTest, TheBodyShapedColliderTakesThePoseWithItsScaleAndTheSpeciesName) {
  const Mesh& baked = animal->meshCollider->mesh();
  EXPECT_EQ(baked.name, "ELEPHANT");
  // The model was turned at random at creation: the trunk's centre is 1 unit out and 1 up,
  // whichever way it points.
  glm::vec3 centre = baked.bounds.center;
  EXPECT_NEAR(centre.y, 1.0f, 1e-3f);
  EXPECT_NEAR(glm::length(glm::vec2(centre.x, centre.z)), 1.0f, 1e-3f);

  // Turned by a quarter and re-baked, the collider follows.
  GameObject* model = animal->mainTransform.Get();
  // Replaces the random turn, so exact numbers can be checked: a quarter about y carries the
  // trunk's centre from (0, 1, 1) to (1, 1, 0).
  model->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  animal->RecomputeMeshCollider();
  EXPECT_NEAR(animal->meshCollider->mesh().bounds.center.x, 1.0f, 1e-3f);
  EXPECT_NEAR(animal->meshCollider->mesh().bounds.center.z, 0.0f, 1e-3f);
  // Extents are half sizes: the unit box stretched to 2 along z gives 1, which the turn lays along
  // x, and leaves 0.5 across.
  glm::vec3 half = animal->meshCollider->mesh().bounds.extents;
  EXPECT_NEAR(half.x, 1.0f, 1e-3f) << "the trunk's scale is baked in";
  EXPECT_NEAR(half.z, 0.5f, 1e-3f);
}

TEST_F(AIAnimalTest, ADartLocksItAHitPutsItToSleepAndTheKeeperCollectsIt) {
  animal->LockAnimal();
  EXPECT_EQ(animal->GetAnimalState(), AnimalState::LOCKED);
  EXPECT_FLOAT_EQ(bodyAnimator->speed, 0.0f) << "frozen where it stands";
  animal->UnlockAnimal();
  EXPECT_EQ(animal->GetAnimalState(), AnimalState::WANDERING);
  EXPECT_FLOAT_EQ(bodyAnimator->speed, 1.0f);

  // Called on an unlocked animal: Stun reaches LOCKED by itself but, unlike LockAnimal, leaves the
  // animator running.
  animal->Stun();
  EXPECT_TRUE(animal->isStunned);
  EXPECT_EQ(animal->GetAnimalState(), AnimalState::LOCKED);
  EXPECT_TRUE(bodyAnimator->GetBool("isDead"));
  EXPECT_FLOAT_EQ(bodyAnimator->speed, 1.0f) << "the sleep plays";
  EXPECT_TRUE(animal->stunnedCollider->enabled());
  EXPECT_FLOAT_EQ(animal->animalAnimator->GetDeathAnimationDuration(ResourceType::ELEPHANT), 2.0f);

  // The Ref turns false once the object is destroyed, while the raw animal pointer would dangle.
  Ref<GameObject> gone = animal->gameObject();
  // The same contact that frightens a waking animal collects a stunned one, and the inventory is
  // credited before the body has gone.
  KeeperTo(animal->transform().position());
  EXPECT_TRUE(animal->isCaught);
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::ELEPHANT), 1);
  ASSERT_TRUE(StepUntil([gone] { return !gone; }, 120)) << "it shrinks away in a puff and goes";
}

}  // namespace
}  // namespace lumora
