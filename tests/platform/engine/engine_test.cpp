// The object model and the frame: hook timing, the end-of-frame sweep, scene loads, focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/stored_settings.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Checks the object model by logging: probe components append each hook they receive to this one
// list, and tests compare it with the expected order after stepping headless frames. The list is
// shared by all the tests, so the fixture empties it before each one, and some tests empty it
// again midway to drop the setup hooks. The later tests use the same frame stepping for scene
// loads, focus, input, quitting and event owners, and the last one checks transform parenting.
std::vector<std::string> calls;

class Probe : public Component {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  void Note(const char* hook) { calls.push_back(name + "." + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }
};

// Makes a probe from inside its own Update, while the frame is already running. The flag limits it
// to one, so later frames add no further hooks to the log.
class Spawner : public Component {
 public:
  void Update() override {
    if (!spawned) {
      spawned = true;
      gameObject()->scene()->Create("Spawned")->AddComponent<Probe>("spawned");
    }
  }
  bool spawned = false;
};

class EngineTest : public HeadlessFixture {
 protected:
  void SetUp() override { calls.clear(); }
};

TEST_F(EngineTest, HooksRunInOrderOverAFrame) {
  GameObject* go = scene().Create("A");
  go->AddComponent<Probe>("a");
  // Two frames, so that Start is seen to run once while Update and LateUpdate repeat.
  Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                             "a.LateUpdate"}));
}

TEST_F(EngineTest, AnObjectUnderAnInactiveParentHasNotWoken) {
  GameObject* parent = scene().Create("Pad");
  parent->SetActive(false);
  GameObject* child = scene().Create("Enclosure", parent);
  child->AddComponent<Probe>("child");
  Step(2);
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  // No frame is stepped in between: switching the parent on wakes the child inside the call, and
  // Start is still to come.
  EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(calls.back(), "child.OnDisable");
}

TEST_F(EngineTest, NoHooksRunWhileABuildIsOpen) {
  Scene& s = scene();
  s.BeginBuild();
  GameObject* root = s.Create("Root");
  root->AddComponent<Probe>("root");
  s.Create("Child", root)->AddComponent<Probe>("child");
  EXPECT_TRUE(calls.empty());
  s.EndBuild();
  // Parents come before children, and each object is enabled right after its own Awake rather than
  // after the whole tree has woken.
  EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(EngineTest, InstantiateWakesTheTreeOnceItIsBuiltAndPlaced) {
  glm::vec3 seenAtAwake{};
  class Placed : public Component {
   public:
    glm::vec3* seen = nullptr;
    void Awake() override {
      // The pointer is set only after AddComponent returns. An Awake run inside AddComponent would
      // find it null and leave the recorded position at zero, failing the test.
      if (seen) *seen = transform().position();
    }
  };
  Template tmpl = [&seenAtAwake](Scene& s) {
    GameObject* root = s.Create("Thing");
    root->AddComponent<Placed>()->seen = &seenAtAwake;
    return root;
  };
  GameObject* parent = scene().Create("Parent");
  parent->transform.localPosition = {10, 0, 0};
  GameObject* made = Instantiate(tmpl, {12, 1, 3}, glm::quat(1, 0, 0, 0), parent);
  EXPECT_EQ(seenAtAwake, glm::vec3(12, 1, 3));
  // The position passed in is a world one: 12 less the parent's 10 gives a local x of 2.
  EXPECT_EQ(made->transform.localPosition, glm::vec3(2, 1, 3));
}

TEST_F(EngineTest, AComponentMadeDuringAFrameGetsItsFirstUpdateNextFrame) {
  scene().Create("Spawner")->AddComponent<Spawner>();
  Step();
  // Even the LateUpdate of the frame it was made on passes it by.
  EXPECT_EQ(calls, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable", "spawned.Start", "spawned.Update",
                                             "spawned.LateUpdate"}));
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* parent = scene().Create("Parent");
  auto* probe = parent->AddComponent<Probe>("p");
  scene().Create("Child", parent)->AddComponent<Probe>("c");
  Ref<Probe> ref = probe;
  Step();
  calls.clear();
  Destroy(parent);
  EXPECT_TRUE(ref) << "still there until the sweep";
  EXPECT_EQ(scene().FindObjectOfType<Probe>(), nullptr) << "but no longer found";
  // This frame ends with the sweep, which takes the child along with its parent, parent first.
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}))
      << "a destroyed object gets no more frame ticks; its hooks run at the sweep";
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(EngineTest, LookupsSkipInactiveObjectsUnlessAsked) {
  GameObject* root = scene().Create("Root");
  GameObject* hidden = scene().Create("Hidden", root);
  hidden->SetActive(false);
  hidden->AddComponent<Probe>("h");
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(scene().FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(scene().FindObjectsOfType<Probe>(true).size(), 1u);
  // The search upwards starts at the object itself and finds its component although the object is
  // inactive.
  EXPECT_EQ(hidden->GetComponentInParent<Probe>(), hidden->GetComponent<Probe>());
}

TEST_F(EngineTest, ASceneLoadReplacesTheSceneAtTheEndOfTheFrame) {
  engine().scenes().Register(0, "First", [](Scene& s) { s.Create("old")->AddComponent<Probe>("old"); });
  engine().scenes().Register(1, "Second", [](Scene& s) { s.Create("new")->AddComponent<Probe>("new"); });
  // Loads at once, so the keeper is created in the first scene and has a scene change to survive.
  engine().LoadSceneNow(0);
  GameObject* keeper = ActiveScene().Create("Keeper");
  keeper->AddComponent<Probe>("kept");
  DontDestroyOnLoad(keeper);
  // Neither registered index is -1, so reading 1 later proves the handler ran.
  int loadedIndex = -1;
  engine().scenes().sceneLoaded.Add([&](Scene& s) { loadedIndex = s.buildIndex(); });
  Step();
  calls.clear();
  engine().scenes().LoadScene(1);
  EXPECT_EQ(ActiveScene().buildIndex(), 0) << "the load waits for the end of the frame";
  Step();
  EXPECT_EQ(ActiveScene().buildIndex(), 1);
  EXPECT_EQ(loadedIndex, 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "old.OnDestroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "new.Awake"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "kept.OnDestroy"), 0);
  Step();
  EXPECT_EQ(calls.back(), "kept.LateUpdate") << "the kept object still runs";
}

TEST_F(EngineTest, FocusLossReachesEveryComponentThenSavesAndOnlyARegainAfterALossIsDelivered) {
  scene().Create("A")->AddComponent<Probe>("a");
  Step();
  calls.clear();
  input().QueueFocus(true);  // the window's first focus is no regain
  Step();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Focus"), 0);

  // An unsaved change has to be waiting, or the check for no pending changes would pass without
  // any save.
  settings().SetInt("K", 5);
  input().QueueFocus(false);
  double before = Time::time();
  // Ten frames pass unfocused, yet the loss is delivered once. Time is compared exactly because it
  // must not advance at all.
  Step(10);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Unfocus"), 1);
  EXPECT_EQ(settings().pendingChanges(), 0u) << "a focus loss saves";
  EXPECT_EQ(Time::time(), before) << "game time stands still while unfocused";

  input().QueueFocus(true);
  Step();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Focus"), 1);
  EXPECT_GT(Time::time(), before);
}

TEST_F(EngineTest, APressAndItsReleaseInOneFrameAreSeenOnTwoFrames) {
  // A quick click: the window delivers the button's down and up before the frame reads them.
  input().QueuePointer(true, {10, 20});
  input().QueuePointer(false, {10, 20});
  // The first frame takes only the press, the second the release held back from it, and the third
  // sees neither. Without the split a quick click would be lost or show both edges at once.
  Step();
  EXPECT_TRUE(input().GetPointerDown());
  Step();
  EXPECT_TRUE(input().GetPointerUp());
  Step();
  EXPECT_FALSE(input().GetPointer() || input().GetPointerUp());

  input().QueueKey(Key::G, true);
  input().QueueKey(Key::G, false);
  Step();
  EXPECT_TRUE(input().GetKeyDown(Key::G));
  Step();
  EXPECT_TRUE(input().GetKeyUp(Key::G));
}

TEST_F(EngineTest, QuitRunsAsAFocusLossFollowedByASave) {
  scene().Create("A")->AddComponent<Probe>("a");
  Step();
  calls.clear();
  settings().SetInt("K", 1);
  engine().Quit();
  // Quit does this before it returns, with no frame stepped, and no disable or destroy hooks have
  // run by then.
  EXPECT_EQ(calls, std::vector<std::string>{"a.Unfocus"});
  EXPECT_EQ(settings().pendingChanges(), 0u);
}

TEST_F(EngineTest, AnEventDropsHandlersWhoseOwnerIsGone) {
  Event<int> event;
  int heard = 0, ownerless = 0;
  GameObject* go = scene().Create("Listener");
  auto* probe = go->AddComponent<Probe>("l");
  event.Add([&](int v) { heard += v; }, probe);
  event.Add([&](int v) { ownerless += v; });
  event.Fire(2);
  Destroy(go);
  // The owner is only gone after the sweep, so a frame must pass before the second Fire.
  Step();
  event.Fire(3);
  EXPECT_EQ(heard, 2);
  // The handler without an owner hears both, 2 + 3, while the owned one stops at 2. The count of 1
  // shows the dead handler was removed, not just skipped.
  EXPECT_EQ(ownerless, 5);
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EngineTest, ParentingKeepsTheWorldPose) {
  GameObject* a = scene().Create("A");
  a->transform.localPosition = {1, 2, 3};
  a->transform.localScale = glm::vec3(2.0f);
  GameObject* b = scene().Create("B");
  b->transform.localPosition = {5, 2, 3};
  b->transform.SetParent(&a->transform);
  // The local position is worked out anew from the unchanged world one: (5 - 1) / 2 = 2 in x, with
  // the parent's scale of 2, and 0 in y and z.
  EXPECT_EQ(b->transform.localPosition, glm::vec3(2, 0, 0));
  EXPECT_EQ(b->transform.position(), glm::vec3(5, 2, 3));
  EXPECT_EQ(scene().GetRootGameObjects().size(), 1u);
}

}  // namespace
}  // namespace lumora
