#pragma once
// The engine of one run (or one test): scenes, frame time, routines, input, and the services
// the app hands it. One frame, in order:
//   1. input is polled (or the script is read); focus and quit events are handled;
//   2. physics: trigger volumes follow their transforms, overlaps are diffed and dispatched;
//   3. Start, then Update, of every enabled component of active objects, in scene order;
//   4. routines waiting for the next frame, for seconds or for a condition resume;
//   5. navigation agents move; animators and LateUpdate run;
//   6. the frame is drawn (windowed only);
//   7. routines waiting for the end of the frame resume;
//   8. destroyed objects are removed, a requested scene load replaces the scene and the
//      scene-loaded event fires; services write out what they recorded.
// While unfocused nothing ticks and game time stands still; only input is polled.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/job_pool.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"

namespace lumora {

class StoredSettings;
struct OutsideServices;
class PhysicsSystem;
class NavigationSystem;
class AnimationSystem;

// A subsystem that takes part in the frame (physics, navigation, renderer, services).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}  // after the input is read: interface hit testing
  virtual void OnPhysics() {}
  virtual void OnAgents() {}
  virtual void OnAnimate() {}
  virtual void OnDraw() {}
  virtual void OnFrameEnd() {}
  virtual void OnSceneUnloading(Scene&) {}
  // The app went to the background (false) or came back (true).
  virtual void OnFocusChanged(bool /*focused*/) {}
};

// How long the phases of the last frame took, in ms. Engine::Frame times its own phases; the
// draw phase is every system's OnDraw, and a windowed loop moves the interface's share of it
// into interface and adds the buffer swap to draw.
struct FrameProfile {
  double physics = 0, crowd = 0, update = 0, animation = 0, interface = 0, draw = 0, total = 0;
  // The update phase's parts: input, Start and Update, the timed routines, LateUpdate, and the
  // end of the frame (end-of-frame routines, destruction, the systems' frame end).
  double input = 0, updates = 0, routines = 0, lateUpdates = 0, frameEnd = 0;
  // Changes to what ticks (activity, enabling, destruction, the tree) made during the frame.
  uint64_t activityChanges = 0;
};

struct EngineConfig {
  bool headless = true;
  double fixedDeltaTime = 1.0 / 60.0;
};

// The engine of a run: it makes the systems every run has (physics, navigation, animation)
// and owns them; the app or a test fixture makes the ones that need a window or a device
// (drawing, the interface, sound) and hands them over with Own, or adds its own with AddSystem.
class Engine {
 public:
  Engine(StoredSettings& settings, OutsideServices& services, EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run; there is one at a time.
  static Engine& Current();
  static bool HasCurrent();

  SceneManager& scenes() { return scenes_; }
  RoutineRunner& routines() { return routines_; }
  Input& input() { return input_; }
  TimeState& time() { return time_; }
  StoredSettings& settings() { return settings_; }
  OutsideServices& services() { return services_; }
  PhysicsSystem& physics() { return *physics_; }
  NavigationSystem& navigation() { return *navigation_; }
  AnimationSystem& animation() { return *animation_; }
  const EngineConfig& config() const { return config_; }
  FrameProfile& frameProfile() { return profile_; }
  // Worker threads a phase may fan its work out to (see JobPool).
  JobPool& jobs() { return jobs_; }

  // Takes a system the app or a fixture made (drawing, the interface, sound) and adds it to the
  // frame; it lives as long as the engine and goes after the scenes.
  template <class S>
  S& Own(std::unique_ptr<S> system) {
    S& s = *system;
    AddSystem(&s);
    owned_.push_back(std::move(system));
    return s;
  }
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  std::vector<EngineSystem*> systemsSnapshot() const { return systems_; }
  // The added system of that type, or nullptr.
  template <class S>
  S* FindSystem() const {
    for (EngineSystem* s : systems_)
      if (auto* found = dynamic_cast<S*>(s)) return found;
    return nullptr;
  }

  // Loads a scene now, outside any frame (start-up, tests).
  void LoadSceneNow(int buildIndex);

  // One frame; a headless run passes the fixed step, a windowed run its measured time.
  void Frame(double realDeltaSeconds);
  // Headless frames at the fixed step.
  void Step(int frames = 1);

  bool focused() const { return focused_; }
  // Loss: every component hears OnApplicationFocus(false), then the store is saved and
  // checkpointed. Regain: only after a loss.
  void SetFocus(bool focused);
  // Quit runs as a focus loss followed by a save. False when that save failed: what changed
  // since the last good save is lost, and the run must say so.
  bool Quit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  void RunStartAndUpdate();
  void RunLateUpdate();
  void EndFrame();
  void TellFocus(bool focused);
  bool SaveAtQuietMoment();
  std::vector<Component*> ActiveComponents() const;
  void CollectActiveComponents(std::vector<Component*>& out) const;
  // isActiveAndEnabled, read here so the frame's loops make no call per component.
  static bool Ticks(const Component* c);

  StoredSettings& settings_;
  OutsideServices& services_;
  EngineConfig config_;
  TimeState time_;
  RoutineRunner routines_;
  Input input_;
  JobPool jobs_{JobPool::DefaultWorkers()};
  SceneManager scenes_;
  std::vector<EngineSystem*> systems_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<NavigationSystem> navigation_;
  std::unique_ptr<AnimationSystem> animation_;
  std::vector<std::unique_ptr<EngineSystem>> owned_;
  // This frame's ticking components, as the kept lists gave them, and the count of changes to
  // what ticks as it was then: while it holds, every one of them still ticks. Kept from frame to
  // frame while the kept lists are the same (by number and count, below), with the ones among
  // them whose Update or LateUpdate was not yet found to be the base one, in the same order.
  std::vector<Component*> frameComponents_, updaters_, lateUpdaters_;
  FrameProfile profile_;
  uint64_t frameChanges_ = 0;
  // The kept lists the last Start pass went through (by number, and how many it took), and
  // whether every one had started after it.
  struct StartedList {
    uint64_t activeScene = 0, persistentScene = 0;
    size_t count = 0;
    bool operator==(const StartedList&) const = default;
  };
  StartedList startedList_, frameList_;
  bool frameListMade_ = false;
  bool allStarted_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool quitDone_ = false;
  bool quitSaved_ = false;
};

// Shortcuts for game code.
StoredSettings& Settings();
Scene& ActiveScene();
void DontDestroyOnLoad(GameObject* object);
void Destroy(GameObject* object);
void Destroy(Component* component);
GameObject* Instantiate(const Template& tmpl, glm::vec3 position = glm::vec3(0.0f),
                        glm::quat rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);

// Searches the active scene, then the objects that survive scene loads.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  Engine& e = Engine::Current();
  if (Scene* s = e.scenes().GetActiveScene())
    if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
  return e.scenes().persistentScene().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  Engine& e = Engine::Current();
  std::vector<T*> found;
  if (Scene* s = e.scenes().GetActiveScene()) found = s->FindObjectsOfType<T>(includeInactive);
  for (T* t : e.scenes().persistentScene().FindObjectsOfType<T>(includeInactive)) found.push_back(t);
  return found;
}

}  // namespace lumora
