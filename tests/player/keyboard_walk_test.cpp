// Walking with the keys and a pad's stick on a small floor: a key held is a drag at full length,
// the stick walks by how far it is pushed, and the keys and the finger hand the lead over.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "player/keeper_scene.h"

namespace lumora {
namespace {

using test::Horizontal;

class KeyboardWalkTest : public test::KeeperScene {
 protected:
  void SetUp() override { Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}}); }

  void Keys(const std::vector<Key>& keys, bool down) {
    for (Key k : keys) input().QueueKey(k, down);
  }
  // Holds the keys for a second and lets go; what was walked while they were held.
  glm::vec3 HoldKeysOneSecond(const std::vector<Key>& keys) {
    glm::vec3 from = Position();
    Keys(keys, true);
    Step(60);
    glm::vec3 walked = Position() - from;
    Keys(keys, false);
    Step();
    return walked;
  }
};

TEST_F(KeyboardWalkTest, KeysHeldWalkLikeADragAtFullLengthAndLettingGoStops) {
  const float d = 0.7071f;
  struct Case {
    std::vector<Key> keys;
    glm::vec3 direction;  // zero: the keeper stands
    bool debugKeys = false;
  };
  for (const Case& c :
       {Case{{Key::Up}, {0, 0, 1}}, Case{{Key::W}, {0, 0, 1}}, Case{{Key::Down}, {0, 0, -1}},
        Case{{Key::S}, {0, 0, -1}}, Case{{Key::Left}, {-1, 0, 0}}, Case{{Key::A}, {-1, 0, 0}},
        Case{{Key::Right}, {1, 0, 0}}, Case{{Key::D}, {1, 0, 0}}, Case{{Key::Up, Key::Right}, {d, 0, d}},
        Case{{Key::S, Key::A}, {-d, 0, -d}}, Case{{Key::Left, Key::Right}, {0, 0, 0}}, Case{{Key::W}, {0, 0, 0}, true},
        Case{{Key::Up}, {0, 0, 1}, true}, Case{{Key::D}, {1, 0, 0}, true}}) {
    SCOPED_TRACE(testing::Message() << "keys " << c.keys.size() << " first " << static_cast<int>(c.keys[0])
                                    << (c.debugKeys ? " with the debug keys" : ""));
    Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}});
    input().SetDebugKeys(c.debugKeys);
    glm::vec3 walked = HoldKeysOneSecond(c.keys);
    if (c.direction == glm::vec3(0.0f)) {
      EXPECT_NEAR(Horizontal(walked), 0.0f, 1e-4f);
      continue;
    }
    EXPECT_NEAR(Horizontal(walked), PlayerMover::BASE_SPEED, 0.05f) << "full speed, whatever the keys";
    EXPECT_NEAR(walked.x / Horizontal(walked), c.direction.x, 1e-3f);
    EXPECT_NEAR(walked.z / Horizontal(walked), c.direction.z, 1e-3f);
    glm::vec3 facing = mover->holder()->forward();
    EXPECT_NEAR(facing.x, c.direction.x, 1e-3f) << "the holder faces the walk";
    EXPECT_NEAR(facing.z, c.direction.z, 1e-3f);
    EXPECT_EQ(Velocity(), 0.0f) << "let go: the body stands";
    glm::vec3 stopped = Position();
    Step(30);
    EXPECT_NEAR(Horizontal(Position() - stopped), 0.0f, 1e-4f) << "and so does the keeper";
  }
}

TEST_F(KeyboardWalkTest, TheLastPressedOfKeysAndFingerLeads) {
  // A drag to the left is under way.
  TouchDown();
  Hold({-100.0f, 0.0f}, 10);
  EXPECT_LT(mover->holder()->forward().x, -0.99f);

  // A key pressed during the drag takes the lead: the keeper walks up, the finger still held.
  input().QueueKey(Key::Up, true);
  Step();
  glm::vec3 from = Position();
  Step(30);
  glm::vec3 walked = Position() - from;
  EXPECT_NEAR(walked.x, 0.0f, 1e-3f);
  EXPECT_NEAR(walked.z, PlayerMover::BASE_SPEED * 0.5f, 0.05f);
  EXPECT_TRUE(mover->keysLead());

  // A new touch-down hands it back to the finger, though Up is still held.
  Release();
  TouchDown();
  from = Position();
  Hold({100.0f, 0.0f}, 30);
  walked = Position() - from;
  EXPECT_NEAR(walked.z, 0.0f, 1e-3f) << "the held key no longer walks";
  EXPECT_NEAR(walked.x, PlayerMover::BASE_SPEED * 0.5f, 0.05f);
  EXPECT_FALSE(mover->keysLead());

  // Another key pressed takes it again: with Up still held, the walk is diagonal.
  input().QueueKey(Key::Left, true);
  Step();
  from = Position();
  Step(30);
  walked = Position() - from;
  EXPECT_NEAR(walked.x, -walked.z, 1e-3f);
  EXPECT_NEAR(Horizontal(walked), PlayerMover::BASE_SPEED * 0.5f, 0.05f);

  // Keys let go while the finger is still down: the keeper stands, the old drag stays ignored.
  Keys({Key::Up, Key::Left}, false);
  Step();
  from = Position();
  Step(30);
  EXPECT_NEAR(Horizontal(Position() - from), 0.0f, 1e-4f);
  Release();
}

TEST_F(KeyboardWalkTest, TheFirstKeyOfAWalkCountsAsATouchDown) {
  int touchDowns = 0;
  PlayerMover::onDisableCrossPromoWhenMoving.Add([&] { ++touchDowns; });
  input().QueueKey(Key::Right, true);
  Step(10);
  EXPECT_EQ(touchDowns, 1) << "once, not every frame it is held";
  input().QueueKey(Key::Up, true);  // a second key joining in is the same walk
  Step(10);
  EXPECT_EQ(touchDowns, 1);
  Keys({Key::Right, Key::Up}, false);
  Step();
  input().QueueStick({0.0f, 1.0f});
  Step();
  EXPECT_EQ(touchDowns, 2) << "a stick push after letting go starts a new walk";
  input().QueueStickUnplugged();
  Step();
}

TEST_F(KeyboardWalkTest, TheStickWalksByHowFarItIsPushedAndAnUnplugStopsAtOnce) {
  struct Case {
    glm::vec2 stick;
    float speed;  // horizontal units in one second
  };
  // The dead zone is a fifth of the throw; beyond it the length is scaled back up to full.
  for (Case c : {Case{{0.0f, 1.0f}, 4.6f}, Case{{0.0f, 0.6f}, 2.3f}, Case{{0.15f, 0.1f}, 0.0f},
                 Case{{0.9f, 0.9f}, 4.6f}, Case{{-1.0f, 0.0f}, 4.6f}}) {
    SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
    Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}});
    input().QueueStick(c.stick);
    Step();
    glm::vec3 from = Position();
    Step(60);
    glm::vec3 walked = Position() - from;
    EXPECT_NEAR(Horizontal(walked), c.speed, 0.05f);
    if (c.speed > 0.0f) {
      glm::vec2 toward = glm::normalize(c.stick);
      EXPECT_NEAR(walked.x / Horizontal(walked), toward.x, 1e-3f);
      EXPECT_NEAR(walked.z / Horizontal(walked), toward.y, 1e-3f);
      EXPECT_NEAR(Velocity(), c.speed, 0.05f) << "the body walks as fast as the keeper";
    }
    // Pulled out mid-walk, behind a key press that must wait for the next frame.
    input().QueueKey(Key::Space, true);
    input().QueueKey(Key::Space, false);
    input().QueueStickUnplugged();
    glm::vec3 before = Position();
    Step();
    EXPECT_EQ(input().stick(), glm::vec2(0.0f));
    EXPECT_NEAR(Horizontal(Position() - before), 0.0f, 1e-4f) << "stopped on the very frame";
    EXPECT_EQ(Velocity(), 0.0f);
  }
}

}  // namespace
}  // namespace lumora
