// What the scene keeps between frames instead of walking the tree: the components to tick, in
// tree order; activeInHierarchy; world matrices. Each is checked against a fresh walk or a fresh
// product of the local poses, after the changes that must throw the kept value away.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

std::vector<std::string> updates;

class Tick : public Component {
 public:
  explicit Tick(std::string n) : name(std::move(n)), madeOnFrame(Time::frameCount()) {}
  std::string name;
  uint64_t madeOnFrame;
  bool awake = false;
  bool destroyAsked = false;
  void Awake() override { awake = true; }
  void Update() override { updates.push_back(name); }
  void LateUpdate() override { updates.push_back(name + ".late"); }
};

// The tick order as the whole tree walk gives it, read only through the public object model:
// roots in order, depth first, each object before its children, components in the order added.
std::vector<std::string> WalkOrder(const Scene& scene, uint64_t frame) {
  std::vector<std::string> order;
  std::function<void(const GameObject*)> walk = [&](const GameObject* go) {
    if (!go->activeSelf()) return;
    for (const auto& c : go->components())
      if (auto* t = dynamic_cast<const Tick*>(c.get());
          t && t->enabled() && t->awake && !t->destroyAsked && t->madeOnFrame < frame)
        order.push_back(t->name);
    for (const Transform* child : go->transform.children()) walk(child->gameObject());
  };
  for (const GameObject* root : scene.GetRootGameObjects()) walk(root);
  return order;
}

// First in the tree: on each frame it takes the walk the frame must follow, makes that frame's
// change and keeps what should still tick after it (a change mid-frame only stops ticks).
class Director : public Component {
 public:
  std::vector<std::function<void()>> changes;  // one per frame
  std::vector<std::vector<std::string>> expected;
  void Update() override {
    std::vector<std::string> walk = WalkOrder(*gameObject()->scene(), Time::frameCount());
    size_t i = expected.size();
    if (i < changes.size() && changes[i]) changes[i]();
    std::vector<std::string> still;
    for (const std::string& name : walk)
      for (Tick* t : gameObject()->scene()->FindObjectsOfType<Tick>(true))
        if (t->name == name && t->isActiveAndEnabled()) still.push_back(name);
    std::vector<std::string> frame = still;
    for (const std::string& name : still) frame.push_back(name + ".late");
    expected.push_back(frame);
  }
};

class KeptListsTest : public HeadlessFixture {
 protected:
  void SetUp() override { updates.clear(); }
  GameObject* Make(const char* name, GameObject* parent = nullptr) {
    GameObject* go = scene().Create(name, parent);
    go->AddComponent<Tick>(name);
    return go;
  }
};

TEST_F(KeptListsTest, TheFrameTicksInTheOrderOfAFreshTreeWalkThroughEveryKindOfChange) {
  Scene& s = scene();
  auto* director = s.Create("Director")->AddComponent<Director>();
  GameObject* a = Make("a");
  GameObject* a1 = Make("a1", a);
  GameObject* a11 = Make("a11", a1);
  GameObject* a2 = Make("a2", a);
  GameObject* b = Make("b");
  GameObject* b1 = Make("b1", b);
  GameObject* c = Make("c");
  Make("c1", c);
  a11->AddComponent<Tick>("a11+");
  Tick* b1Tick = b1->GetComponent<Tick>();
  auto destroy = [](GameObject* go) {
    for (Tick* t : go->GetComponentsInChildren<Tick>(true)) t->destroyAsked = true;
    Destroy(go);
  };
  director->changes = {
      [&] { a1->SetActive(false); },                     // a subtree stops mid-frame
      [&] { a1->SetActive(true); },                      // and comes back next frame, in its place
      [&] { b->transform.SetParent(&a11->transform); },  // a subtree moves under a deep child
      [&] { a2->transform.SetSiblingIndex(0); },         // children change order
      [&] { Make("late", a1); },                         // made during Update: ticks from next frame
      [&] { c->AddComponent<Tick>("c+"); },              // a component added to a ticking object
      [&] { b1Tick->SetEnabled(false); },                // a component switched off
      [&] { b1Tick->SetEnabled(true); },                 // and on again
      [&] { b->transform.SetParent(nullptr); },          // a subtree becomes a root again, last
      {},                                                // a quiet frame ticks what the last one kept
      [&] {                                              // one component destroyed, its object stays
        for (Tick* t : c->GetComponents<Tick>())
          if (t->name == "c+") {
            t->destroyAsked = true;
            Destroy(t);
          }
      },
      [&] {  // switched off while its object is inactive: it stays quiet when the object is back
        a2->SetActive(false);
        a2->GetComponent<Tick>()->SetEnabled(false);
      },
      [&] { a2->SetActive(true); },
      [&] { a2->GetComponent<Tick>()->SetEnabled(true); },
      [&] { destroy(a1); },          // a subtree destroyed mid-frame
      [&] { a->SetActive(false); },  // a root goes quiet
      [&] { Make("new root"); },     // a new root
      [&] {                          // off and on within the frame: it still ticks
        c->SetActive(false);
        c->SetActive(true);
      },
      [&] { destroy(c); },          // a root destroyed
      [&] { a->SetActive(true); },  // back again
      {},
  };
  for (size_t frame = 0; frame < director->changes.size(); ++frame) {
    updates.clear();
    Step();
    ASSERT_EQ(director->expected.size(), frame + 1);
    EXPECT_EQ(updates, director->expected.back()) << "frame " << frame + 1;
  }
  EXPECT_EQ(director->expected.back(), (std::vector<std::string>{"a", "a2", "b", "b1", "new root", "a.late", "a2.late",
                                                                 "b.late", "b1.late", "new root.late"}));
}

// Many switches a frame, at every depth, nested in one another or far apart, a few at a time
// (the list is made again only under them) or more than that at once (made again whole).
TEST_F(KeptListsTest, ManySwitchesAFrameTickInTheOrderOfAFreshTreeWalk) {
  Scene& s = scene();
  auto* director = s.Create("Director")->AddComponent<Director>();
  std::vector<GameObject*> objects;
  std::mt19937 random(11);
  for (int i = 0; i < 120; ++i) {
    GameObject* parent = objects.empty() || i % 9 == 0 ? nullptr : objects[random() % objects.size()];
    std::string name = "o";
    name += std::to_string(i);
    GameObject* go = Make(name.c_str(), parent);
    if (i % 4 == 0) go->AddComponent<Tick>(name + "+");
    objects.push_back(go);
  }
  auto change = [&] {
    GameObject* go = objects[random() % objects.size()];
    if (random() % 3 == 0) {
      std::vector<Tick*> ticks = go->GetComponents<Tick>();
      Tick* t = ticks[random() % ticks.size()];
      t->SetEnabled(!t->enabled());
    } else {
      go->SetActive(!go->activeSelf());
    }
  };
  for (int frame = 0; frame < 60; ++frame) {
    int count = frame % 10 == 9 ? 300 : static_cast<int>(random() % 6);
    director->changes.push_back([count, change] {
      for (int k = 0; k < count; ++k) change();
    });
  }
  for (size_t frame = 0; frame < director->changes.size(); ++frame) {
    updates.clear();
    Step();
    ASSERT_EQ(director->expected.size(), frame + 1);
    ASSERT_EQ(updates, director->expected.back()) << "frame " << frame + 1;
  }
}

class OnlyUpdate : public Component {
 public:
  explicit OnlyUpdate(std::string n) : name(std::move(n)) {}
  std::string name;
  void Update() override { updates.push_back(name); }
};
class OnlyLateUpdate : public Component {
 public:
  explicit OnlyLateUpdate(std::string n) : name(std::move(n)) {}
  std::string name;
  void LateUpdate() override { updates.push_back(name + ".late"); }
};
class NoTick : public Component {};

// Components with only one of the two, or neither, among others: each frame, kept lists or
// made again, calls every Update and LateUpdate of their own in tree order, and no other.
TEST_F(KeptListsTest, OnlyTheUpdatesAndLateUpdatesOfTheirOwnAreCalledInTreeOrderOnKeptAndRemadeLists) {
  Scene& s = scene();
  GameObject* a = s.Create("a");
  a->AddComponent<NoTick>();
  a->AddComponent<OnlyUpdate>("a");
  GameObject* a1 = s.Create("a1", a);
  a1->AddComponent<OnlyLateUpdate>("a1");
  a1->AddComponent<OnlyUpdate>("a1");
  GameObject* b = s.Create("b");
  b->AddComponent<OnlyLateUpdate>("b");
  b->AddComponent<NoTick>();
  GameObject* c = s.Create("c");
  auto* cQuiet = c->AddComponent<NoTick>();
  auto* cLoud = c->AddComponent<OnlyUpdate>("c");
  using Names = std::vector<std::string>;
  auto frame = [&] {
    updates.clear();
    Step();
    return updates;
  };
  const Names all{"a", "a1", "c", "a1.late", "b.late"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), all) << "quiet frame " << i;
  b->SetActive(false);
  EXPECT_EQ(frame(), (Names{"a", "a1", "c", "a1.late"}));
  EXPECT_EQ(frame(), (Names{"a", "a1", "c", "a1.late"}));
  b->SetActive(true);
  cLoud->SetEnabled(false);
  cQuiet->SetEnabled(false);
  EXPECT_EQ(frame(), (Names{"a", "a1", "a1.late", "b.late"}));
  cLoud->SetEnabled(true);
  cQuiet->SetEnabled(true);
  EXPECT_EQ(frame(), all);
  b->AddComponent<OnlyUpdate>("b");  // ticks from the frame after the one it was made on
  EXPECT_EQ(frame(), (Names{"a", "a1", "b", "c", "a1.late", "b.late"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), (Names{"a", "a1", "b", "c", "a1.late", "b.late"})) << i;
  Destroy(a1);
  EXPECT_EQ(frame(), (Names{"a", "b", "c", "b.late"}));
  EXPECT_EQ(frame(), (Names{"a", "b", "c", "b.late"}));
}

// Start runs once, just before a component's first Update, also for one that could not start
// on the frames its list was kept unchanged.
TEST_F(KeptListsTest, StartWaitsForEachComponentThroughFramesOnAnUnchangedList) {
  struct Starts : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    Component* disableOnStart = nullptr;
    void Start() override {
      log->push_back(name + ".start");
      if (disableOnStart) disableOnStart->SetEnabled(false);
    }
    void Update() override { log->push_back(name); }
  };
  std::vector<std::string> log;
  auto make = [&](const char* name, GameObject* parent = nullptr) {
    auto* s = scene().Create(name, parent)->AddComponent<Starts>();
    s->log = &log;
    s->name = name;
    return s;
  };
  Starts* first = make("first");
  Starts* later = make("later");
  GameObject* hidden = scene().Create("hidden");
  hidden->SetActive(false);
  make("under", hidden);
  first->disableOnStart = later;
  // Makes an object before this frame's Update: it is left out of this frame's list.
  struct MakesOnInput : EngineSystem {
    std::function<void()> once;
    void OnInput() override {
      if (once) std::exchange(once, nullptr)();
    }
  } maker;
  engine().AddSystem(&maker);
  struct Case {
    const char* what;
    std::function<void()> before;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"an earlier Start switches a later component off", {}, {"first.start", "first"}},
      {"nothing changes", {}, {"first"}},
      {"switched on again, it starts", [&] { later->SetEnabled(true); }, {"later.start", "first", "later"}},
      {"woken under a parent switched on",
       [&] { hidden->SetActive(true); },
       {"under.start", "first", "later", "under"}},
      {"everything has started", {}, {"first", "later", "under"}},
      {"made during the frame", [&] { maker.once = [&] { make("made"); }; }, {"first", "later", "under"}},
      {"made on the last frame", {}, {"made.start", "first", "later", "under", "made"}},
  };
  for (const Case& c : cases) {
    if (c.before) c.before();
    log.clear();
    Step();
    EXPECT_EQ(log, c.expected) << c.what;
  }
  engine().RemoveSystem(&maker);
}

TEST_F(KeptListsTest, FindObjectsOfTypeFollowsTheTreeBetweenLookups) {
  Scene& s = scene();
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  GameObject* b1 = Make("b1", b);
  auto names = [&] {
    std::vector<std::string> out;
    for (Tick* t : s.FindObjectsOfType<Tick>()) out.push_back(t->name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "b1"}));
  b1->transform.SetParent(&a->transform);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b1", "b"}));
  a->SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
  std::vector<std::string> all;
  for (Tick* t : s.FindObjectsOfType<Tick>(true)) all.push_back(t->name);
  EXPECT_EQ(all, (std::vector<std::string>{"a", "b1", "b"})) << "inactive ones when asked, in tree order";
  EXPECT_EQ(s.FindObjectOfType<Tick>()->name, "b");
  a->SetActive(true);
  b->AddComponent<Tick>("b+");
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b1", "b", "b+"}));
  Destroy(b1);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "b+"})) << "gone from lookups as soon as it is destroyed";
  EXPECT_EQ(s.FindObjectOfType<Tick>()->name, "a");
  Step();
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "b+"}));
}

TEST_F(KeptListsTest, ActiveInHierarchyFollowsEveryAncestorAndEveryMove) {
  Scene& s = scene();
  GameObject* root = s.Create("root");
  GameObject* mid = s.Create("mid", root);
  GameObject* leaf = s.Create("leaf", mid);
  GameObject* other = s.Create("other");
  auto read = [&] {
    return std::vector<bool>{root->activeInHierarchy(), mid->activeInHierarchy(), leaf->activeInHierarchy()};
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<bool> expected;  // root, mid, leaf
  };
  std::vector<Case> cases = {
      {"all active", [] {}, {true, true, true}},
      {"root off", [&] { root->SetActive(false); }, {false, false, false}},
      {"leaf moved out under an active root",
       [&] { leaf->transform.SetParent(&other->transform); },
       {false, false, true}},
      {"its new root off", [&] { other->SetActive(false); }, {false, false, false}},
      {"leaf moved back under the inactive tree",
       [&] { leaf->transform.SetParent(&mid->transform); },
       {false, false, false}},
      {"root on, mid off", [&] { root->SetActive(true), mid->SetActive(false); }, {true, false, false}},
      {"mid on", [&] { mid->SetActive(true); }, {true, true, true}},
      {"leaf itself off", [&] { leaf->SetActive(false); }, {true, true, false}},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(read(), c.expected) << c.what;
  }
}

glm::mat4 Local(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
         glm::scale(glm::mat4(1.0f), t.localScale);
}
glm::mat4 Fresh(const Transform& t) { return t.parent() ? Fresh(*t.parent()) * Local(t) : Local(t); }
glm::quat FreshRotation(const Transform& t) {
  return t.parent() ? FreshRotation(*t.parent()) * t.localRotation : t.localRotation;
}
glm::vec3 FreshScale(const Transform& t) { return t.parent() ? FreshScale(*t.parent()) * t.localScale : t.localScale; }
glm::vec3 FreshPosition(const Transform& t) {
  return t.parent() ? glm::vec3(Fresh(*t.parent()) * glm::vec4(t.localPosition, 1.0f)) : t.localPosition;
}

TEST_F(KeptListsTest, WorldPosesFollowEveryWriteToThePoseOrTheParentChain) {
  Scene& s = scene();
  GameObject* root = s.Create("root");
  GameObject* mid = s.Create("mid", root);
  GameObject* leaf = s.Create("leaf", mid);
  GameObject* other = s.Create("other");
  other->transform.localPosition = {-4, 0, 9};
  leaf->transform.localPosition = {0, 1, 0};
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  std::vector<Case> cases = {
      {"root moved by its field",
       [&] {
         root->transform.localPosition = {3, 0, 0};
       }},
      {"mid turned", [&] { mid->transform.localRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0)); }},
      {"root scaled",
       [&] {
         root->transform.localScale = {2, 2, 2};
       }},
      {"leaf placed in the world",
       [&] {
         leaf->transform.SetPosition({5, 5, 5});
       }},
      {"mid moved under another root, keeping its pose", [&] { mid->transform.SetParent(&other->transform); }},
      {"the new root moved", [&] { other->transform.localPosition.x += 1.0f; }},
      {"mid moved back, not keeping its pose", [&] { mid->transform.SetParent(&root->transform, false); }},
      {"leaf moved by its field", [&] { leaf->transform.localPosition.z = 7.0f; }},
  };
  for (const Case& c : cases) {
    uint64_t leafVersion = leaf->transform.worldVersion();
    c.change();
    EXPECT_NE(leaf->transform.worldVersion(), leafVersion) << c.what;
    for (const GameObject* go : {root, mid, leaf}) {
      EXPECT_EQ(go->transform.localToWorldMatrix(), Fresh(go->transform)) << c.what << ": " << go->name;
      EXPECT_EQ(go->transform.position(), FreshPosition(go->transform)) << c.what << ": " << go->name;
      EXPECT_EQ(go->transform.rotation(), FreshRotation(go->transform)) << c.what << ": " << go->name;
      EXPECT_EQ(go->transform.lossyScale(), FreshScale(go->transform)) << c.what << ": " << go->name;
    }
  }
}

// What a reader keeping one world version per transform relies on: it holds through reads and
// rewrites of the same pose, and through a steady pass, which still sees what was written before.
TEST_F(KeptListsTest, AWorldVersionHoldsUntilThePoseChangesUpTheChain) {
  GameObject* root = scene().Create("root");
  GameObject* leaf = scene().Create("leaf", root);
  leaf->transform.localPosition = {1, 2, 3};
  uint64_t version = leaf->transform.worldVersion();
  leaf->transform.position();
  leaf->transform.localPosition = {1, 2, 3};
  root->transform.localRotation = glm::quat(1, 0, 0, 0);
  EXPECT_EQ(leaf->transform.worldVersion(), version) << "read again, and the same pose written again";

  root->transform.localPosition.y = 4.0f;
  {
    Transform::SteadyPass steady;
    uint64_t moved = leaf->transform.worldVersion();
    EXPECT_NE(moved, version) << "a steady pass sees what was written before it";
    EXPECT_EQ(leaf->transform.position(), glm::vec3(1, 6, 3));
    EXPECT_EQ(leaf->transform.worldVersion(), moved);
    version = moved;
  }
  root->transform.localPosition.y = 5.0f;
  EXPECT_NE(leaf->transform.worldVersion(), version) << "after the pass, a write is seen again";
  EXPECT_EQ(leaf->transform.position(), glm::vec3(1, 7, 3));
}

}  // namespace
}  // namespace lumora
