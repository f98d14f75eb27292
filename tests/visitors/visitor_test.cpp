// A visitor's tour: enclosures in turn, a stroll between tours, the 3 s stop and the payment a
// second later, the bubble over its head, and where it counts as arrived.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "visitors/visitor_scene.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora::test {
namespace {

// Both limits are strict: 1000 and 1000000 keep the smaller form ("+1000", "+1000k") and the next
// whole number switches. The one decimal is cut, not rounded, so 1550 gives "+1.5k" and 999999
// gives "+999.9k", and a zero decimal is dropped, as in "+20k". The last case is the largest int.
TEST(VisitorBubble, WritesSmallAmountsInFullThenThousandsThenMillions) {
  struct Case {
    int amount;
    const char* shown;
  };
  const Case cases[] = {{0, "+0"},           {250, "+250"},    {1000, "+1000"},    {1001, "+1k"},
                        {1500, "+1.5k"},     {1550, "+1.5k"},  {20000, "+20k"},    {999999, "+999.9k"},
                        {1000000, "+1000k"}, {1000001, "+1M"}, {2500000, "+2.5M"}, {2147483647, "+2147.4M"}};
  for (const Case& c : cases) EXPECT_EQ(VisitorEmojiPlayer::FormatCash(c.amount), c.shown) << c.amount;
}

class VisitorTest : public VisitorScene {
 protected:
  // A visitor put in the zoo as the first visitors of a scene are.
  Visitor* AddVisitor(glm::vec3 at) {
    GameObject* o = Instantiate(TestVisitor, at, glm::quat(1, 0, 0, 0), visitorsParent);
    o->GetComponent<VisitorSkinManager>()->SetupSkin();
    auto* v = o->GetComponent<Visitor>();
    v->SetEnabled(true);
    return v;
  }

  // The animator's parameter is the tests' sign of walking or standing. It is compared exactly
  // with WALKING_VELOCITY and 0, so blending between the two values would upset the waits that
  // rely on it.
  static float Velocity(Visitor* v) { return v->GetComponentInChildren<Animator>()->GetFloat("velocity"); }
  static VisitorEmojiPlayer* Bubble(Visitor* v) { return v->GetComponentInChildren<VisitorEmojiPlayer>(); }
  // The bubble shows a face of this list, and no cash.
  static bool ShowsFace(Visitor* v, const std::vector<Picture>& faces) {
    VisitorEmojiPlayer* b = Bubble(v);
    return b->emojiImage->gameObject()->activeSelf() && !b->cashText->gameObject()->activeSelf() &&
           std::find(faces.begin(), faces.end(), b->emojiImage->picture) != faces.end();
  }
  // ShowsFace and ShowsCash exclude each other: a bubble with face and cash both on, or both off,
  // matches neither.
  static bool ShowsCash(Visitor* v, const std::string& text) {
    VisitorEmojiPlayer* b = Bubble(v);
    return !b->emojiImage->gameObject()->activeSelf() && b->cashText->gameObject()->activeSelf() &&
           b->cashImage->gameObject()->activeSelf() && b->cashText->text == text;
  }
  // Steps until the visitor stands at its stop (its walk is over).
  bool StepUntilStopped(Visitor* v, int maxFrames = 3600) {
    // The walk must be seen to start first, because a visitor that has not set off yet also has
    // velocity 0 and would count as stopped. Each of the two waits has its own maxFrames, so the
    // whole may take twice that.
    return StepUntil([v] { return Velocity(v) == Visitor::WALKING_VELOCITY; }, maxFrames) &&
           StepUntil([v] { return Velocity(v) == 0.0f; }, maxFrames);
  }
};

TEST_F(VisitorTest, WithOneEnclosureTheVisitorAlternatesBetweenItAndARandomPathPoint) {
  Build({{.name = "Pen", .x = 6, .animals = 3, .food = 500}});
  Enclos* pen = enclosures[0];
  Visitor* v = AddVisitor({-10, 1, 0});

  struct Stop {
    int pile;
    float fromWaypoint;
  };
  std::vector<Stop> stops;
  int seen = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The pile is read in the same check that sees the count rise, so the payment must already
        // be in when a stop counts as completed. Keeping the count in `seen` records each rise
        // once.
        if (v->completedStops() > seen) {
          seen = v->completedStops();
          stops.push_back({pen->currentGold, Horizontal(v->transform().position(), {6, 1, 0})});
        }
        return stops.size() == 4;
      },
      60 * 300));
  // Three animals bring 30 a visit, so a pen, stroll, pen, stroll tour reads 30, 30, 60, 60.
  EXPECT_EQ(stops[0].pile, 30);
  EXPECT_EQ(stops[1].pile, 30) << "no enclosure at a path point";
  EXPECT_EQ(stops[2].pile, 60);
  EXPECT_EQ(stops[3].pile, 60);
  EXPECT_LT(stops[0].fromWaypoint, 1.5f);
  EXPECT_GT(stops[1].fromWaypoint, 2.0f);
  EXPECT_LT(stops[2].fromWaypoint, 1.5f);
  EXPECT_GT(stops[3].fromWaypoint, 2.0f);
}

TEST_F(VisitorTest, AnEnclosureOpenedWhileTheVisitorStaysAtAnotherIsItsNextStop) {
  Build({{.name = "Pen", .x = 6, .animals = 3, .food = 500}, {.name = "Later", .x = -6, .animals = 3, .food = 500}});
  Enclos* later = enclosures[1];
  // Hidden before the visitor exists, so the pen at x = 6 is the only enclosure its first walk can
  // head for.
  later->gameObject()->SetActive(false);
  Visitor* v = AddVisitor({-10, 1, 0});
  ASSERT_TRUE(StepUntilStopped(v));
  ASSERT_LT(Horizontal(v->transform().position(), {6, 1, 0}), 1.5f);
  // Opened after the visitor has reached the first pen but before that stop is completed. A list
  // of enclosures fixed at the start of the tour would miss it and send the visitor on a stroll
  // instead.
  later->gameObject()->SetActive(true);
  ASSERT_TRUE(StepUntil([v] { return v->completedStops() == 1; }, 60 * 30));
  ASSERT_TRUE(StepUntilStopped(v));
  EXPECT_LT(Horizontal(v->transform().position(), {-6, 1, 0}), 1.5f) << "the pen opened meanwhile was left out";
}

// The stops a visitor chooses among are the enclosures under the world manager: one elsewhere
// in the scene is none, until it is moved under the world.
TEST_F(VisitorTest, OnlyTheEnclosuresUnderTheWorldAreStopsAndOneMovedThereJoins) {
  Build({{.name = "Pen", .x = 6, .animals = 3, .food = 500}});
  Scene& s = ActiveScene();
  GameObject* strayRoot = s.Create("Stray");
  strayRoot->transform.localPosition = {-12, 0, 5};
  Enclos* stray = strayRoot->AddComponent<Enclos>();
  // The waypoint is an object of its own, not a child of the stray enclosure, so moving that
  // enclosure under the world leaves the point at x = -12.
  GameObject* strayPoint = s.Create("Waypoint");
  strayPoint->transform.localPosition = {-12, 1, 0};
  stray->waypoint = strayPoint;
  Visitor* v = AddVisitor({10, 1, 0});
  // Where each walk heads for, as it starts.
  auto nextWalks = [&](int count) {
    // Each round ends with the visitor standing, so the next round, or the next call, catches a
    // fresh start. The checks inside are EXPECT, because ASSERT returns without a value and this
    // lambda returns the list.
    std::vector<glm::vec3> to;
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(StepUntil([v] { return Velocity(v) == Visitor::WALKING_VELOCITY; }, 60 * 30));
      to.push_back(v->agent->destination());
      EXPECT_TRUE(StepUntil([v] { return Velocity(v) == 0.0f; }, 60 * 60));
    }
    return to;
  };
  // With one enclosure under the world, two walks make a whole tour: the pen, then a stroll.
  std::vector<glm::vec3> before = nextWalks(2);
  EXPECT_LT(Horizontal(before[0], {6, 1, 0}), 1.5f);
  for (glm::vec3 to : before) EXPECT_GT(Horizontal(to, {-12, 1, 0}), 1.5f) << "an enclosure outside the world";
  strayRoot->transform.SetParent(&world->transform());
  // The order of the two enclosures is left open, so either of the next two walks may be the one
  // to the stray.
  std::vector<glm::vec3> after = nextWalks(2);
  EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](glm::vec3 to) {
    return Horizontal(to, {-12, 1, 0}) < 1.5f;
  })) << "the enclosure moved under the world was left out";
}

TEST_F(VisitorTest, TheFoodIsJudgedAfterTheThreeSecondWait) {
  struct Case {
    const char* label;
    bool fedDuringTheWait;
    int pile;
  };
  for (const Case& c : {Case{"fed meanwhile: pays", true, 20}, Case{"never fed: unhappy", false, 0}}) {
    SCOPED_TRACE(c.label);
    Build({{.name = "Pen", .x = 6, .animals = 2}});
    Enclos* pen = enclosures[0];
    Visitor* v = AddVisitor({0, 1, 0});
    // The pen has no food yet when the visitor stops, so judging it on arrival would make both
    // cases unhappy.
    ASSERT_TRUE(StepUntilStopped(v));
    ASSERT_EQ(v->lastEnclosureVisited.Get(), pen);
    EXPECT_TRUE(ShowsFace(v, BubblePictures::Get().lookAt));

    StepSeconds(1.0);
    if (c.fedDuringTheWait) pen->ForceFullFood();
    // Now 3.1 s after the stop: the 3 s wait is over and the face has changed, but the payment is
    // still to come.
    StepSeconds(2.1);
    EXPECT_EQ(ShowsFace(v, BubblePictures::Get().good), c.fedDuringTheWait);
    EXPECT_EQ(ShowsFace(v, BubblePictures::Get().bad), !c.fedDuringTheWait);
    // Now 4.1 s after the stop, just past the payment. Two animals make 20, in the pile and in the
    // bubble.
    StepSeconds(1.0);
    EXPECT_EQ(pen->currentGold, c.pile);
    EXPECT_EQ(ShowsCash(v, "+20"), c.fedDuringTheWait);
    // An unfed enclosure stays remembered, to be judged again at the next stop.
    EXPECT_EQ(v->lastEnclosureVisited.Get() == pen, !c.fedDuringTheWait);
    EXPECT_EQ(v->completedStops(), 1);
  }
}

TEST_F(VisitorTest, DuringThePaymentSecondThePileTakesTheNewIncomeAndTheBubbleTheOld) {
  struct Case {
    const char* label;
    int food, income;  // set once the happy face shows
    int pile;
  };
  for (const Case& c : {Case{"the food runs out", 0, 30, 0}, Case{"the income rises", 500, 50, 50}}) {
    SCOPED_TRACE(c.label);
    Build({{.name = "Pen", .x = 6, .animals = 3, .food = 500}});
    Enclos* pen = enclosures[0];
    Visitor* v = AddVisitor({0, 1, 0});
    ASSERT_TRUE(StepUntil([v] { return ShowsFace(v, BubblePictures::Get().good); }, 3600));
    // Changed between the happy face and the payment. The pile is worked out at payment time,
    // giving 0 without food or 50 at the new income, while the bubble keeps the 30 that held when
    // the face was chosen.
    pen->currentFoodCapacity = c.food;
    pen->currentIncomePerVisitor = c.income;
    StepSeconds(1.05);
    EXPECT_EQ(pen->currentGold, c.pile);
    EXPECT_TRUE(ShowsCash(v, "+30"));
    // The enclosure is forgotten even when the food ran out and the pile got nothing, since the
    // judgement had already been good.
    EXPECT_FALSE(v->lastEnclosureVisited);
  }
}

TEST_F(VisitorTest, AVisitorsBodySetsOffTheEnclosureTriggerButNeverItsPanel) {
  Build({{.name = "Pen", .x = 6, .animals = 1, .food = 500}});
  GameObject* panelRoot = ActiveScene().Create("EnclosPanel");
  auto* enclosPanel = panelRoot->AddComponent<UIEnclosManager>();
  enclosPanel->panel = ActiveScene().Create("Panel", panelRoot);
  enclosPanel->panel->SetActive(false);
  enclosures[0]->uiEnclosManager = enclosPanel;

  Visitor* v = AddVisitor({-6, 1, 0});
  // Remembering the enclosure is the sign that its trigger has fired for the visitor. Only after
  // that does a closed panel prove anything.
  ASSERT_TRUE(StepUntil([v] { return static_cast<bool>(v->lastEnclosureVisited); }, 60 * 20));
  EXPECT_EQ(v->lastEnclosureVisited.Get(), enclosures[0]);
  ASSERT_EQ(v->visitedEnclosures.size(), 1u);
  EXPECT_TRUE(ShowsFace(v, BubblePictures::Get().lookAt));
  EXPECT_FALSE(enclosPanel->IsShown());
  EXPECT_EQ(keeperManager->GetGamePhase(), GamePhase::NORMAL);
}

TEST_F(VisitorTest, ADestinationBesideAPenIsTakenOnTheVisitorsOwnGround) {
  // The pen's waypoint lies 5 units into keeper-only ground, which the visitor cannot walk.
  Build({{.name = "Pen", .x = 6, .animals = 1, .food = 500, .waypoint = {6, 1, 5}}});
  // Sampled without an area filter, the nearest ground to the waypoint is Walkable, while the
  // visitor keeps to Path. A destination sampled that way would lie where the visitor cannot go.
  NavMeshHit anyArea;
  ASSERT_TRUE(NavMesh::SamplePosition({6, 1, 5}, anyArea, 1.0f));
  ASSERT_EQ(anyArea.area, NavArea::Walkable) << "the scene must hold the trap";

  Visitor* v = AddVisitor({-6, 1, 0});
  ASSERT_TRUE(StepUntilStopped(v, 60 * 20)) << "stuck short of a point it can never reach";
  NavMeshHit at;
  ASSERT_TRUE(NavMesh::SamplePosition(v->transform().position(), at, 0.1f));
  EXPECT_EQ(at.area, NavArea::Path);
  // The 3 s wait and the second before payment, with a little to spare; one animal pays 10. This
  // shows that the stop counts as a visit to the pen although its waypoint was out of reach.
  StepSeconds(4.1);
  EXPECT_EQ(enclosures[0]->currentGold, 10);
}

TEST_F(VisitorTest, AVisitorHeldCloseToItsPointArrivesAfterFiveSeconds) {
  struct Case {
    const char* label;
    float heldAt;  // the agent is stopped once this close
    bool arrives;
  };
  const glm::vec3 point{0, 1, 0};
  for (const Case& c : {Case{"held within 1.5", 1.2f, true}, Case{"held beyond 1.5", 1.9f, false}}) {
    SCOPED_TRACE(c.label);
    Build({});
    Visitor* v = AddVisitor({-8, 1, 0});
    Step(3);  // up, and off on a stroll of its own
    v->SetDestination(point);
    // Time of the first frame within NEAR_ARRIVAL_DISTANCE, or -1 until then. The five seconds run
    // from there, not from the moment the agent is held at 1.2, so both are tracked in one check.
    double near = -1.0;
    ASSERT_TRUE(StepUntil([&] {
      float d = Horizontal(v->transform().position(), point);
      if (near < 0 && d <= Visitor::NEAR_ARRIVAL_DISTANCE) near = Time::time();
      return d <= c.heldAt;
    }));
    v->agent->isStopped = true;
    bool arrived = StepUntil([v] { return Velocity(v) == 0.0f; }, 60 * 20);
    EXPECT_EQ(arrived, c.arrives);
    // Still outside the normal arrival distance, so an arrival here can only come from the waiting
    // rule.
    EXPECT_GT(Horizontal(v->transform().position(), point), Visitor::ARRIVAL_DISTANCE);
    if (arrived) {
      EXPECT_NEAR(Time::time() - near, Visitor::NEAR_ARRIVAL_SECONDS, 0.05);
    }
  }
}

TEST_F(VisitorTest, VisitorsCrowdingOnePointAllGetOnWithTheirTour) {
  Build({});
  const glm::vec3 point{0, 1, 0};
  std::vector<Visitor*> crowd;
  for (float x : {-9.0f, -6.0f, -3.0f, 3.0f, 6.0f, 9.0f}) crowd.push_back(AddVisitor({x, 1, 0}));
  // Gets the visitors walking before they are sent to the shared point. One still at velocity 0
  // would be recorded below as arrived where it stands.
  Step(3);
  for (Visitor* v : crowd) v->SetDestination(point);

  std::vector<float> arrivedAt(crowd.size(), -1.0f);  // distance from the point at arrival
  ASSERT_TRUE(StepUntil(
      [&] {
        // Only the first halt of each visitor is kept, because one that has arrived goes on with
        // its tour and may be far away before the last gets there.
        for (size_t i = 0; i < crowd.size(); ++i)
          if (arrivedAt[i] < 0 && Velocity(crowd[i]) == 0.0f)
            arrivedAt[i] = Horizontal(crowd[i]->transform().position(), point);
        return std::all_of(arrivedAt.begin(), arrivedAt.end(), [](float d) { return d >= 0; });
      },
      60 * 40));
  // Without a visitor held outside the normal distance the crowd would not have exercised the
  // waiting rule at all.
  EXPECT_TRUE(std::any_of(arrivedAt.begin(), arrivedAt.end(), [](float d) { return d > Visitor::ARRIVAL_DISTANCE; }))
      << "someone had to be kept from the point";
  for (float d : arrivedAt) EXPECT_LE(d, Visitor::NEAR_ARRIVAL_DISTANCE);
}

}  // namespace
}  // namespace lumora::test
