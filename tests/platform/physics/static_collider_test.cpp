// Static colliders: they never pair with each other, still follow when moved or changed, and
// the zoo's pads pair with the keeper alone, and with no one once bought.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_names.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_system.h"
#include "world/pad_scene.h"

namespace lumora {
namespace {

// Shared by all probes in this file, in the order their handlers run. It outlives a single test,
// so the fixture clears it at the start and Frame before each step.
std::vector<std::string> events;

// Logs Enter alone. A pair that stays in contact therefore adds nothing on later frames, and an
// empty log means that no new pair met.
class Probe : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    events.push_back(gameObject()->name + ".Enter(" + other.gameObject()->name + ")");
  }
};

using Log = std::vector<std::string>;

class StaticColliderTest : public PhysicsFixture {
 protected:
  StaticColliderTest() { events.clear(); }

  // Needs a collider already on the object, since it sets the flag through the pointer it finds.
  // Called before the first step, it makes the collider static from its first frame.
  GameObject* Static(GameObject* go) {
    go->GetComponent<Collider>()->isStatic = true;
    go->AddComponent<Probe>();
    return go;
  }
  // Leaves isStatic as it is and adds only the probe, so it also works on an object that has no
  // collider yet.
  GameObject* Moving(GameObject* go) {
    go->AddComponent<Probe>();
    return go;
  }
  Log Frame() {
    events.clear();
    Step();
    return events;
  }
  // Counts the pairs the broadphase keeps, which a test of events alone would not show: two
  // colliders could be paired and still send nothing.
  size_t Pairs() { return engine().physics().broadphasePairCount(); }
};

TEST_F(StaticColliderTest, TwoStaticCollidersNeverPairAMovingOneDoes) {
  struct Case {
    const char* label;
    bool triggerStatic, otherStatic, otherTrigger;
    bool meet;
  };
  const Case cases[] = {
      {"static trigger on a static floor", true, true, false, false},
      {"two static triggers overlapping", true, true, true, false},
      {"static trigger and a moving body", true, false, false, true},
      {"moving trigger on a static floor", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LoadEmptyScene();
    GameObject* zone = Box("zone", glm::vec3(0.0f), glm::vec3(2.0f), Layer::Default, true);
    // Reaches from y = -1.25 to 0.25 and so overlaps the zone, which spans -1 to 1, in every case.
    // Only the static and trigger flags can change the outcome.
    GameObject* other = Box("other", glm::vec3(0, -0.5f, 0), glm::vec3(6, 1.5f, 6), Layer::Default, c.otherTrigger);
    c.triggerStatic ? Static(zone) : Moving(zone);
    c.otherStatic ? Static(other) : Moving(other);
    // Both sides hear the Enter, the zone first.
    EXPECT_EQ(Frame(), (c.meet ? Log{"zone.Enter(other)", "other.Enter(zone)"} : Log{}));
    Step(3);  // long enough for the broadphase to settle the static ones
    EXPECT_EQ(Pairs(), c.meet ? 1u : 0u);
  }
}

TEST_F(StaticColliderTest, AStaticColliderMadeMovableStartsPairing) {
  Static(Box("zone", glm::vec3(0.0f), glm::vec3(2.0f), Layer::Default, true));
  GameObject* floor = Static(Box("floor", glm::vec3(0, -0.5f, 0), glm::vec3(6, 1.5f, 6)));
  EXPECT_EQ(Frame(), Log{});
  // Nothing moves here. Changing the flag is enough for the overlap that was ignored to be found
  // on the next step.
  floor->GetComponent<Collider>()->isStatic = false;
  EXPECT_EQ(Frame(), (Log{"zone.Enter(floor)", "floor.Enter(zone)"}));
  EXPECT_EQ(Pairs(), 1u);
}

// A collider left standing is not synced again while it rests (a static one never, a moving one
// while its transform and shape stay as they were), yet whatever moves or changes it, it
// follows from the next step: triggers meet the keeper there and ray tests see it there.
TEST_F(StaticColliderTest, AStandingTriggerFollowsWhateverMovesOrChangesIt) {
  using Change = std::function<void(GameObject * pad, GameObject * parent, GameObject * elsewhere)>;
  struct Case {
    const char* label;
    Change change;
    // Full side lengths of the pad. With the default 2 it ends at x = 1, well short of the keeper,
    // whose ball covers 4.5 to 5.5.
    glm::vec3 size{2.0f};
  };
  // Each change brings the pad over x = 5 by another route. Moving shifts it to 4..6; a scale of 6
  // or a size of 12 stretches it to -6..6.
  const Case cases[] = {
      {"moved itself", [](GameObject* pad, GameObject*, GameObject*) { pad->transform.localPosition.x = 5.0f; }},
      {"its parent moved", [](GameObject*, GameObject* p, GameObject*) { p->transform.localPosition.x = 5.0f; }},
      {"grown, as a bought floor grows",
       [](GameObject* pad, GameObject*, GameObject*) { pad->transform.localScale = glm::vec3(6.0f, 1.0f, 1.0f); }},
      {"its parent grown",
       [](GameObject*, GameObject* p, GameObject*) { p->transform.localScale = glm::vec3(6.0f, 1.0f, 1.0f); }},
      {"turned by its parent, a post laid down",
       [](GameObject*, GameObject* p, GameObject*) {
         // The post is 12 high and only 2 wide. A quarter turn about z lays its height along x, so
         // it reaches from -6 to 6 and covers the keeper.
         p->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
       },
       glm::vec3(2.0f, 12.0f, 2.0f)},
      {"resized", [](GameObject* pad, GameObject*,
                     GameObject*) { pad->GetComponent<BoxCollider>()->size = glm::vec3(12.0f, 2.0f, 2.0f); }},
      {"moved to another parent",
       [](GameObject* pad, GameObject*, GameObject* elsewhere) {
         // Passing false keeps the local position of zero, so the pad jumps to its new parent at x
         // = 5. Keeping the world position would leave it where it was.
         pad->transform.SetParent(&elsewhere->transform, false);
       }},
  };
  for (bool isStatic : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(isStatic ? "static, " : "moving, ") + c.label);
      LoadEmptyScene();
      GameObject* parent = scene().Create("parent");
      GameObject* elsewhere = scene().Create("elsewhere");
      elsewhere->transform.localPosition = glm::vec3(5, 0, 0);
      // A solid sibling checked before it, at rest or moved along with it.
      Static(Box("slab", glm::vec3(0.0f), glm::vec3(2.0f), Layer::Walkable))->transform.SetParent(&parent->transform);
      GameObject* pad = Box("pad", glm::vec3(0.0f), c.size, Layer::KeeperTrigger, true);
      isStatic ? Static(pad) : Moving(pad);
      pad->transform.SetParent(&parent->transform, false);
      Moving(Ball("keeper", glm::vec3(5, 0, 0), 0.5f, Layer::Player));
      // Lets the colliders come to rest first, so that the change is made to a pad that is no
      // longer being synced. The quiet frame after it shows that pad and keeper were not yet
      // touching.
      Step(3);
      ASSERT_EQ(Frame(), Log{});
      c.change(pad, parent, elsewhere);
      EXPECT_EQ(Frame(), (Log{"pad.Enter(keeper)", "keeper.Enter(pad)"}));
      Physics::RaycastHit hit;
      // The mask holds just the pad's layer, so the keeper's ball at the same spot cannot be the
      // one hit. The last argument is needed because the pad is a trigger.
      Physics::Raycast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0), hit, 20.0f, 1 << Layer::KeeperTrigger, true);
      EXPECT_EQ(hit.collider, pad->GetComponent<Collider>());
    }
}

TEST_F(StaticColliderTest, APadsVolumeHearsTheKeeperButNoVisitor) {
  struct Case {
    const char* label;
    int volume, walker;
    bool meet;
  };
  const Case cases[] = {
      {"visitor on a pad", Layer::KeeperTrigger, Layer::Walker, false},
      {"keeper on a pad", Layer::KeeperTrigger, Layer::Player, true},
      {"visitor at a gate", Layer::GateTrigger, Layer::Walker, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LoadEmptyScene();
    Static(Box("floor", glm::vec3(0, -0.5f, 0), glm::vec3(6, 1.0f, 6), Layer::Walkable));
    // Spans y = -0.5 to 2.5 and so cuts into the floor, whose top is at 0. Both are static, so
    // this overlap adds no pair to the count below.
    Static(Box("pad", glm::vec3(0, 1.0f, 0), glm::vec3(2.0f, 3.0f, 2.0f), c.volume, true));
    GameObject* w = Moving(scene().Create("walker"));
    w->layer = c.walker;
    w->transform.localPosition = glm::vec3(0, 0.9f, 0);
    w->AddComponent<CapsuleCollider>();
    EXPECT_EQ(Frame(), (c.meet ? Log{"pad.Enter(walker)", "walker.Enter(pad)"} : Log{}));
    // The walker must not be paired with the floor either: one pair when the layers meet, none
    // otherwise.
    EXPECT_EQ(Pairs(), c.meet ? 1u : 0u);
  }
}

}  // namespace

namespace test {
namespace {

// The zoo's own pad, as its template builds it.
class PadTriggerTest : public PadScene {
 protected:
  PadTriggerTest() { RegisterGameNames(); }
  size_t Pairs() { return engine().physics().broadphasePairCount(); }
  // Both builds in the test use this same layout, which is how the second one comes up with the
  // pad already bought.
  static PadLayout Floor() {
    return {"Pad_A", {0.0f, 0.0f}, PLATFORM_TYPE::DEFAULT, ResourceType::ELEPHANT, false, true, 100};
  }
};

TEST_F(PadTriggerTest, ABoughtPadLooksForNoOneNotEvenTheKeeperOnIt) {
  Build({Floor()}, 10000);
  Platform* pad = platforms[0];
  EXPECT_EQ(Pairs(), 0u) << "the pad waits alone, away from the keeper, its floor and the ground";
  StepOnto(pad);
  Step();
  EXPECT_EQ(Pairs(), 1u) << "the keeper on the pad for sale";
  // The limit of 200 makes the test fail instead of waiting forever if the purchase never
  // completes. The checks after it mean nothing on an unbought pad, hence the assertion.
  ASSERT_TRUE(StepUntil([pad] { return pad->unlocked; }, 200));
  Step();
  EXPECT_EQ(Pairs(), 0u) << "bought, with the keeper still on it";
  // Read after the purchase, so that the comparison below covers only the second visit: stepping
  // off and on again must cost nothing.
  int gold = Gold();
  StepOff();
  Step(2);
  StepOnto(pad);
  Step(30);
  EXPECT_EQ(Pairs(), 0u);
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(pad->isPaying);

  // Bought in an earlier run: the pad comes up with no volume.
  Build({Floor()}, 10000);
  // Fetched again because the pointer above belongs to the first build.
  pad = platforms[0];
  ASSERT_TRUE(pad->unlocked);
  StepOnto(pad);
  Step(2);
  EXPECT_EQ(Pairs(), 0u);
  EXPECT_EQ(Gold(), 10000);
}

}  // namespace
}  // namespace test
}  // namespace lumora
