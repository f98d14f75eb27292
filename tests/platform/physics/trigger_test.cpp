// Trigger volumes: which pairs form, the order of Exit, Enter and Stay, and what disabling,
// deactivating and destroying do to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_names.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_system.h"

namespace lumora {
namespace {

// One log for all probes, in the order their handlers run. Tests compare it whole, so a missing,
// extra or misplaced call fails them.
std::vector<std::string> events;

// Records "receiver.Kind(other)".
class Probe : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { Record("Enter", other); }
  void OnTriggerStay(Collider& other) override { Record("Stay", other); }
  void OnTriggerExit(Collider& other) override { Record("Exit", other); }

 private:
  void Record(const char* kind, Collider& other) {
    events.push_back(gameObject()->name + "." + kind + "(" + other.gameObject()->name + ")");
  }
};

// A pick-up: removes itself when something enters it.
class SelfDestroying : public Component {
 public:
  void OnTriggerEnter(Collider&) override { Destroy(gameObject()); }
};

using Log = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
 protected:
  // The log is a global and outlives each test, so entries from the one before are dropped here.
  TriggerTest() { events.clear(); }

  GameObject* Probed(GameObject* go) {
    go->AddComponent<Probe>();
    return go;
  }
  // Reaches one unit from its centre along each axis. The positions in the tests below are chosen
  // against that face.
  GameObject* Zone(const std::string& name, glm::vec3 position, int layer = Layer::Default) {
    return Probed(Box(name, position, glm::vec3(2.0f), layer, true));
  }
  // A solid ball of radius 0.5: it touches a zone at the origin along x while its centre is nearer
  // than 1.5.
  GameObject* Mover(const std::string& name, glm::vec3 position, int layer = Layer::Player) {
    return Probed(Ball(name, position, 0.5f, layer));
  }
  // Clears before stepping, so the result holds one dispatch only. Tests also call it without
  // using the result, to get the first Enter out of the way.
  Log Frame() {
    events.clear();
    Step();
    return events;
  }
};

TEST_F(TriggerTest, EnterThenAStayEveryFrameThenExitReachBothObjects) {
  Zone("zone", glm::vec3(0.0f));
  GameObject* keeper = Mover("keeper", glm::vec3(5, 0, 0));
  EXPECT_EQ(Frame(), Log{});

  keeper->transform.localPosition = glm::vec3(0.5f, 0, 0);
  EXPECT_EQ(Frame(), (Log{"zone.Enter(keeper)", "keeper.Enter(zone)"}));
  // Stay begins on the frame after Enter; the Enter frame itself sends no Stay for that pair.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), (Log{"zone.Stay(keeper)", "keeper.Stay(zone)"}));

  // The ball's near side is at 1.6 - 0.5 = 1.1.
  keeper->transform.localPosition = glm::vec3(1.6f, 0, 0);  // just clear of the zone's face at 1
  EXPECT_EQ(Frame(), (Log{"zone.Exit(keeper)", "keeper.Exit(zone)"}));
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(TriggerTest, OneFrameSendsExitsThenEntersThenStaysInCreationOrder) {
  Zone("zoneA", glm::vec3(0.0f));
  Zone("zoneB", glm::vec3(10, 0, 0));
  GameObject* s1 = Mover("s1", glm::vec3(0.0f));
  Mover("s2", glm::vec3(10, 0, 0));
  GameObject* s3 = Mover("s3", glm::vec3(0, 0, 20));
  // Puts s1 into zoneA and s2 into zoneB, so that the next frame has one pair ending, two starting
  // and one continuing.
  Frame();

  s1->transform.localPosition = glm::vec3(10.5f, 0, 0);          // from zoneA into zoneB
  s3->transform.localPosition = glm::vec3(0.0f);                 // into zoneA
  // Within the Enters, zoneA comes before zoneB although s1 was created before s3: the zone's age
  // counts first here, not the mover's.
  EXPECT_EQ(Frame(), (Log{"zoneA.Exit(s1)", "s1.Exit(zoneA)",    //
                          "zoneA.Enter(s3)", "s3.Enter(zoneA)",  //
                          "zoneB.Enter(s1)", "s1.Enter(zoneB)",  //
                          "zoneB.Stay(s2)", "s2.Stay(zoneB)"}));
}

TEST_F(TriggerTest, OverlapIsExactNotBoundingBoxes) {
  Zone("zone", glm::vec3(0.0f));
  // Inside the zone's box corner region but outside the ball: the boxes of both overlap.
  GameObject* ball = Mover("ball", glm::vec3(1.4f, 1.4f, 0));
  EXPECT_EQ(Frame(), Log{});
  // Now the near side is at 1.3 - 0.5 = 0.8, inside the face at 1. Before, the centre was about
  // 0.57 from the zone's edge at (1, 1), more than the radius of 0.5, although the ball's box
  // began at 0.9.
  ball->transform.localPosition = glm::vec3(1.3f, 0, 0);
  EXPECT_EQ(Frame(), (Log{"zone.Enter(ball)", "ball.Enter(zone)"}));
}

TEST_F(TriggerTest, DisabledAndReenabledInOneFrameExitsAndEntersAgain) {
  GameObject* zone = Zone("zone", glm::vec3(0.0f));
  Mover("keeper", glm::vec3(0.0f));
  Frame();

  auto* collider = zone->GetComponent<BoxCollider>();
  // The two calls do not cancel out. The old contact ends and a new one begins in the same
  // dispatch, so listeners that count what is inside get a matching Exit and Enter instead of a
  // Stay.
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  EXPECT_EQ(Frame(), (Log{"zone.Exit(keeper)", "keeper.Exit(zone)", "zone.Enter(keeper)", "keeper.Enter(zone)"}));
  EXPECT_EQ(Frame(), (Log{"zone.Stay(keeper)", "keeper.Stay(zone)"}));
}

TEST_F(TriggerTest, SwitchingOffASideExitsAtTheNextDispatch) {
  struct Case {
    const char* label;
    // Plain function pointers suffice because the lambdas below capture nothing; each gets the
    // zone as its argument.
    void (*switchOff)(GameObject* zone);
    void (*switchOn)(GameObject* zone);
    Log exits;  // an inactive object's components hear nothing
  };
  const Case cases[] = {
      {"collider disabled",
       [](GameObject* z) { z->GetComponent<BoxCollider>()->SetEnabled(false); },
       [](GameObject* z) { z->GetComponent<BoxCollider>()->SetEnabled(true); },
       {"zone.Exit(keeper)", "keeper.Exit(zone)"}},
      {"object deactivated",
       [](GameObject* z) { z->SetActive(false); },
       [](GameObject* z) { z->SetActive(true); },
       {"keeper.Exit(zone)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LoadEmptyScene();
    GameObject* zone = Zone("zone", glm::vec3(0.0f));
    Mover("keeper", glm::vec3(0.0f));
    Frame();

    // The Frame above left its Enters in the log. Without this the check after switching off would
    // see them and fail.
    events.clear();
    c.switchOff(zone);
    EXPECT_EQ(events, Log{}) << "nothing goes out before the next dispatch";
    EXPECT_EQ(Frame(), c.exits);
    // The Exit is sent once: a side that remains off adds nothing on later frames.
    EXPECT_EQ(Frame(), Log{});
    c.switchOn(zone);
    // Both sides hear the Enter, even in the case where the inactive zone missed its own Exit.
    EXPECT_EQ(Frame(), (Log{"zone.Enter(keeper)", "keeper.Enter(zone)"}));
  }
}

TEST_F(TriggerTest, HandlersDestroyingCollidersMidDispatchAreSafe) {
  Mover("keeper", glm::vec3(0.0f));
  for (const char* name : {"coin1", "coin2", "coin3"}) {
    // Spans x = -0.3 to 0.7 and so overlaps the keeper from the start. It gets no probe, which is
    // why only the keeper's lines appear in the log.
    GameObject* coin = Box(name, glm::vec3(0.2f, 0, 0), glm::vec3(1.0f), Layer::Default, true);
    coin->AddComponent<SelfDestroying>();
  }
  // The keeper hears every pick-up: each is destroyed by its own handler but lives to the sweep.
  EXPECT_EQ(Frame(), (Log{"keeper.Enter(coin1)", "keeper.Enter(coin2)", "keeper.Enter(coin3)"}));
  // The one body left is the keeper's, which stays in the scene and takes part in the second half
  // of the test.
  EXPECT_EQ(engine().physics().bodyCount(), 1u);
  EXPECT_EQ(Frame(), Log{}) << "a destroyed collider sends no Exit";

  // A handler destroying the other side of pairs still waiting in the same dispatch.
  GameObject* zone = Zone("zone", glm::vec3(0.0f));
  struct Sweeper : Component {
    void OnTriggerEnter(Collider& other) override {
      // Spares the collider that has just entered and the zone itself, and destroys the objects of
      // the others.
      for (Collider* c : FindObjectsOfType<Collider>())
        if (c != &other && c->gameObject() != gameObject()) Destroy(c->gameObject());
    }
  };
  zone->AddComponent<Sweeper>();
  Mover("a", glm::vec3(0.0f));
  Frame();
  // Each call spares its own visitor, so a single call would leave one ball behind. Both being
  // gone shows that the second Enter was still delivered after the first had destroyed its
  // visitor.
  EXPECT_EQ(engine().physics().bodyCount(), 1u);  // only the zone is left
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(TriggerTest, TheLayerMatrixDecidesWhichPairsForm) {
  struct Case {
    const char* label;
    int aLayer;
    bool aTrigger;
    int bLayer;
    bool bTrigger;
    bool meet;
  };
  // A pair needs a trigger on at least one side and layers that are allowed to meet. Two solids
  // send nothing, and a walker trigger ignores walkers although it is a trigger.
  const Case cases[] = {
      {"keeper in a scenery trigger", Layer::Default, true, Layer::Player, false, true},
      {"hunting zone meets an animal's trigger", Layer::PlayerHuntingZone, true, Layer::Animal, true, true},
      {"walker in a scenery trigger", Layer::Default, true, Layer::Walker, false, true},
      {"walker trigger and walker", Layer::Walker, true, Layer::Walker, false, false},
      {"walker and solid scenery", Layer::Default, false, Layer::Walker, false, false},
      {"two solids", Layer::Default, false, Layer::Player, false, false},
      {"keeper's trigger and a body part", Layer::Player, true, Layer::AnimalPart, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LoadEmptyScene();
    // Both shapes sit at the origin and overlap in every case, so an empty log can only come from
    // the layers or the trigger flags.
    Probed(Box("a", glm::vec3(0.0f), glm::vec3(2.0f), c.aLayer, c.aTrigger));
    Probed(Ball("b", glm::vec3(0.0f), 0.5f, c.bLayer, c.bTrigger));
    EXPECT_EQ(Frame(), (c.meet ? Log{"a.Enter(b)", "b.Enter(a)"} : Log{}));
  }
}

TEST_F(TriggerTest, ChangingTheMatrixAtRunTimeExitsAndReenters) {
  Zone("zone", glm::vec3(0.0f));
  Mover("keeper", glm::vec3(0.0f));
  Frame();
  // Nothing moves or is disabled; the matrix alone ends the contact. Both objects remain active,
  // so both hear the Exit. Passing false below lets the two layers meet again.
  Physics::IgnoreLayerCollision(Layer::Default, Layer::Player);
  EXPECT_EQ(Frame(), (Log{"zone.Exit(keeper)", "keeper.Exit(zone)"}));
  Physics::IgnoreLayerCollision(Layer::Default, Layer::Player, false);
  EXPECT_EQ(Frame(), (Log{"zone.Enter(keeper)", "keeper.Enter(zone)"}));
}

TEST_F(TriggerTest, HundredsOfWalkersMakeNoPairsAmongThemselves) {
  // 200 visitors packed shoulder to shoulder on a solid floor, ten of them in one trigger.
  Box("floor", glm::vec3(0, -0.5f, 0), glm::vec3(100, 1, 100));
  GameObject* zone = Zone("zone", glm::vec3(0, 0.6f, 0.75f));  // clear of the floor
  // Replaces Zone's usual size. The volume now spans y = 0.1 to 1.1, above the floor's top at 0,
  // and z = 0.5 to 1.0.
  zone->GetComponent<BoxCollider>()->size = glm::vec3(2.0f, 1.0f, 0.5f);
  int inside = 0;
  for (int i = 0; i < 200; ++i) {
    // Twenty to a row, from x = -9 to 2.4, in ten rows. The spacing of 0.6 is less than a
    // capsule's width of 0.7, so neighbours overlap and would pair if their layers allowed it.
    glm::vec3 at(-9.0f + 0.6f * static_cast<float>(i % 20), 0.5f, 0.6f * static_cast<float>(i / 20));
    GameObject* w = scene().Create("walker");
    w->layer = Layer::Walker;
    w->transform.localPosition = at;
    auto* body = w->AddComponent<CapsuleCollider>();
    body->radius = 0.35f;
    body->height = 1.0f;
    body->center = glm::vec3(0.0f);
    // Counts a walker when its centre lies within the zone's half size plus the radius, less a
    // small margin against rounding. The columns at x = -1.2, -0.6, 0, 0.6 and 1.2 pass, as do the
    // rows at z = 0.6 and 1.2, which makes ten.
    if (std::abs(at.x) < 1.0f + 0.35f - 0.01f && std::abs(at.z - 0.75f) < 0.25f + 0.35f - 0.01f) ++inside;
  }
  // The first step sends the Enters, so the frame logged at the end holds only Stays.
  Step(2);
  PhysicsSystem& physics = engine().physics();
  // The 200 walkers, the floor and the zone.
  EXPECT_EQ(physics.bodyCount(), 202u);
  // The broadphase keeps pairs of slightly padded boxes: a few more than touch, never hundreds.
  EXPECT_GE(physics.broadphasePairCount(), static_cast<size_t>(inside));
  EXPECT_LE(physics.broadphasePairCount(), static_cast<size_t>(inside) + 10u)
      << "only pairs with the trigger; none among walkers or with the floor";
  // Keeps the bounds above from passing on an empty zone, should the layout change.
  EXPECT_GE(inside, 4);
  events.clear();
  Step();
  // Walkers carry no probe, so each pair adds one line, not two.
  EXPECT_EQ(events.size(), static_cast<size_t>(inside));  // the zone's Stays
}

}  // namespace
}  // namespace lumora
