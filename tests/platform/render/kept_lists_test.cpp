// The renderer's and the main camera's lookups read the scene's kept lists: after each change
// between two reads they must give what a fresh walk of the tree gives.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Shown renderers by a walk of the tree: active objects depth first, enabled, not destroyed.
std::vector<MeshRenderer*> WalkShown(const Scene& scene) {
  // The plain, uncached answer to hold the kept list against. A parent's renderers come before
  // those of its children, and roots follow the scene's order.
  std::vector<MeshRenderer*> shown;
  // Held in a std::function so that the lambda can call itself through the captured reference.
  std::function<void(const GameObject*)> walk = [&](const GameObject* go) {
    // activeSelf tells only about the object's own flag. Returning here skips the children as
    // well, which is how an inactive parent hides its whole subtree.
    if (!go->activeSelf()) return;
    for (MeshRenderer* r : go->GetComponents<MeshRenderer>())
      if (r->enabled()) shown.push_back(r);
    for (const Transform* child : go->transform.children()) walk(child->gameObject());
  };
  for (const GameObject* root : scene.GetRootGameObjects()) walk(root);
  return shown;
}

class KeptRenderListsTest : public HeadlessFixture {};

// The changes pile up: each case starts from the tree the previous one left. Reading the list
// after every step matters, since that read leaves behind a list which the next change must make
// stale.
TEST_F(KeptRenderListsTest, ShownRenderersMatchAFreshWalkAfterEachChange) {
  Scene& s = scene();
  GameObject* a = s.Create("a");
  a->AddComponent<MeshRenderer>();
  GameObject* a1 = s.Create("a1", a);
  MeshRenderer* a1Renderer = a1->AddComponent<MeshRenderer>();
  GameObject* b = s.Create("b");
  b->AddComponent<MeshRenderer>();
  GameObject* b1 = s.Create("b1", b);
  b1->AddComponent<MeshRenderer>();
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The starting order is a, a1, b, b1. Moving b1 under a1 makes it a, a1, b1, b, so a list that
  // only tracks membership would fail there.
  std::vector<Case> cases = {
      {"as made", [] {}},
      {"a renderer switched off", [&] { a1Renderer->SetEnabled(false); }},
      {"and on", [&] { a1Renderer->SetEnabled(true); }},
      {"a parent switched off", [&] { a->SetActive(false); }},
      {"and on", [&] { a->SetActive(true); }},
      {"a subtree moved ahead", [&] { b1->transform.SetParent(&a1->transform); }},
      {"a renderer added", [&] { b->AddComponent<MeshRenderer>(); }},
      {"a subtree destroyed", [&] { Destroy(a1); }},
      {"after the sweep", [&] { Step(); }},
  };
  for (const Case& c : cases) {
    c.change();
    // Vectors of pointers are compared, so order and identity both count.
    EXPECT_EQ(RenderSystem::ShownRenderers(), WalkShown(s)) << c.what;
  }
  // Destroying a1 took b1 with it. What remains is the renderer on a and the two on b.
  EXPECT_EQ(RenderSystem::ShownRenderers().size(), 3u);
}

// Camera::main() is read after nearly every change, so an answer remembered from the last read
// would be caught. Activity, tag, enabled flag, destruction and tree position are each changed in
// turn.
TEST_F(KeptRenderListsTest, MainCameraFollowsCamerasAsTheyChangeBetweenReads) {
  auto make = [&](const char* tag, GameObject* parent = nullptr) {
    GameObject* go = scene().Create("Camera", parent);
    go->tag = tag;
    return go->AddComponent<Camera>();
  };
  GameObject* rig = scene().Create("Rig");
  Camera* first = make("MainCamera", rig);
  Camera* second = make("MainCamera");
  EXPECT_EQ(Camera::main(), first);
  rig->SetActive(false);
  EXPECT_EQ(Camera::main(), second) << "its parent switched off";
  rig->SetActive(true);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->tag = "Untagged";
  EXPECT_EQ(Camera::main(), second) << "its tag changed";
  first->gameObject()->tag = "MainCamera";
  first->SetEnabled(false);
  // The disabled first camera and the spare share one object and thus one tag, so the search must
  // go on past a disabled camera to the next one on the same object.
  Camera* spare = first->gameObject()->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), spare) << "another camera on the same object";
  // Destroy takes effect for lookups at once, while the actual removal waits for Step.
  Destroy(spare);
  EXPECT_EQ(Camera::main(), second) << "destroyed, though not yet swept";
  // Rig used to be a root ahead of second, which would let first win again once enabled. Under
  // second it comes later in the walk.
  rig->transform.SetParent(&second->transform());
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), second) << "moved below the other: tree order decides";
  Step();
  // Rig is now a child of second's object, so both remaining cameras go.
  Destroy(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr) << "the other went with it";
}

}  // namespace
}  // namespace lumora
