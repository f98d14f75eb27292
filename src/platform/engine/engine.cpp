#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/animation/animation_system.h"
#include "platform/engine/log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics_system.h"
#include "platform/store/stored_settings.h"

namespace lumora {
namespace {
Engine* current = nullptr;
}

Engine::Engine(StoredSettings& settings, OutsideServices& services, EngineConfig config)
    : settings_(settings), services_(services), config_(config), scenes_(*this) {
  assert(!current && "only one Engine may exist at a time");
  current = this;
  physics_ = std::make_unique<PhysicsSystem>();
  navigation_ = std::make_unique<NavigationSystem>();
  animation_ = std::make_unique<AnimationSystem>();
  AddSystem(physics_.get());
  AddSystem(navigation_.get());
  AddSystem(animation_.get());
}

// The scenes go first: their colliders, agents and animators leave the systems still standing.
Engine::~Engine() {
  scenes_.UnloadAll();
  routines_.Sweep();
  systems_.clear();
  while (!owned_.empty()) owned_.pop_back();  // the last made goes first
  animation_.reset();
  navigation_.reset();
  physics_.reset();
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no Engine: make one (the app or a test fixture) before using the game");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::LoadSceneNow(int buildIndex) {
  routines_.frame = time_.frameCount;
  scenes_.ApplyLoad(buildIndex);
}

void Engine::Step(int frames) {
  for (int i = 0; i < frames && !quitDone_; ++i) Frame(config_.fixedDeltaTime);
}

void Engine::Frame(double realDeltaSeconds) {
  // 1. Input, focus and quit.
  input_.BeginFrame();
  if (auto focus = input_.focusChange()) SetFocus(*focus);
  if (input_.quitRequested()) quitRequested_ = true;
  if (!focused_) return;  // paused as a phone app in the background: nothing ticks

  double unscaled = std::min(std::max(realDeltaSeconds, 0.0), Time::MAX_DELTA_TIME);
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(unscaled);
  time_.deltaTime = static_cast<float>(unscaled * time_.timeScale);
  time_.time += unscaled * time_.timeScale;
  time_.realtimeSinceStartup += unscaled;
  routines_.frame = time_.frameCount;
  routines_.time = time_.time;
  routines_.realtime = time_.realtimeSinceStartup;

  using Clk = std::chrono::steady_clock;
  auto ms = [](Clk::time_point a, Clk::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  const uint64_t changes = Scene::activityChanges_;
  Clk::time_point t0 = Clk::now();
  for (EngineSystem* s : systemsSnapshot()) s->OnInput();
  // 2. Physics: trigger volumes.
  Clk::time_point t1 = Clk::now();
  for (EngineSystem* s : systemsSnapshot()) s->OnPhysics();
  // 3. Start and Update.
  Clk::time_point t2 = Clk::now();
  RunStartAndUpdate();
  // 4. Routines waiting for the next frame, for seconds or for a condition.
  Clk::time_point t2u = Clk::now();
  routines_.ResumeTimed();
  // 5. Agents, animators, LateUpdate.
  Clk::time_point t3 = Clk::now();
  for (EngineSystem* s : systemsSnapshot()) s->OnAgents();
  Clk::time_point t4 = Clk::now();
  for (EngineSystem* s : systemsSnapshot()) s->OnAnimate();
  Clk::time_point t5 = Clk::now();
  RunLateUpdate();
  // 6. Draw.
  Clk::time_point t6 = Clk::now();
  for (EngineSystem* s : systemsSnapshot()) s->OnDraw();
  Clk::time_point t7 = Clk::now();
  // 7. Routines waiting for the end of the frame.
  routines_.ResumeEndOfFrame();
  // 8. Sweep, scene load, services.
  EndFrame();
  Clk::time_point t8 = Clk::now();
  // Input and the end of the frame count with the game's own update.
  profile_ = {.physics = ms(t1, t2),
              .crowd = ms(t3, t4),
              .update = ms(t0, t1) + ms(t2, t3) + ms(t5, t6) + ms(t7, t8),
              .animation = ms(t4, t5),
              .interface = 0,
              .draw = ms(t6, t7),
              .total = ms(t0, t8),
              .input = ms(t0, t1),
              .updates = ms(t2, t2u),
              .routines = ms(t2u, t3),
              .lateUpdates = ms(t5, t6),
              .frameEnd = ms(t7, t8),
              .activityChanges = Scene::activityChanges_ - changes};
}

std::vector<Component*> Engine::ActiveComponents() const {
  std::vector<Component*> out;
  CollectActiveComponents(out);
  return out;
}

void Engine::CollectActiveComponents(std::vector<Component*>& out) const {
  if (Scene* s = scenes_.GetActiveScene()) s->CollectActiveComponents(out, time_.frameCount);
  const_cast<SceneManager&>(scenes_).persistentScene().CollectActiveComponents(out, time_.frameCount);
}

bool Engine::Ticks(const Component* c) {
  return c->enabled_ && !c->destroyPending_ && c->gameObject_ && c->gameObject_->activeInHierarchy();
}

void Engine::RunStartAndUpdate() {
  // Components made during this frame are not in the list: their first Update is next frame.
  // The same kept lists, taken whole, give the same components as last frame: a list made again
  // is numbered anew, and on the same one a later frame can only take more of it.
  Scene* active = scenes_.GetActiveScene();
  Scene& persistent = scenes_.persistentScene();
  const uint64_t frame = time_.frameCount;
  size_t count = active ? active->ActiveCount(frame) : 0;
  count += persistent.ActiveCount(frame);
  StartedList taken{active ? active->activeVersion_ : 0, persistent.activeVersion_, count};
  if (!frameListMade_ || !(taken == frameList_)) {
    frameComponents_.clear();
    CollectActiveComponents(frameComponents_);
    updaters_.clear();
    lateUpdaters_.clear();
    bool all = true;
    for (Component* c : frameComponents_) {
      if (!c->noUpdate_) updaters_.push_back(c);
      if (!c->noLateUpdate_) lateUpdaters_.push_back(c);
      all = all && c->started_;
    }
    frameList_ = taken;
    frameListMade_ = true;
    // Every one started already: the Start pass would find nothing to start, as this one did.
    if (all) {
      startedList_ = taken;
      allStarted_ = true;
    }
  }
  frameChanges_ = Scene::activityChanges_;
  // The same kept lists as on a frame after which every one of them had started: started never
  // goes back, so there is nothing to start.
  if (!(allStarted_ && taken == startedList_)) {
    bool all = true;
    for (Component* c : frameComponents_) {
      if (!c->started_ && Ticks(c)) {
        c->started_ = true;
        c->Start();
      }
      all = all && c->started_;
    }
    startedList_ = taken;
    allStarted_ = all;
  }
  for (Component* c : updaters_)
    if (!c->noUpdate_ && c->started_ && (Scene::activityChanges_ == frameChanges_ || Ticks(c))) c->Update();
}

void Engine::RunLateUpdate() {
  for (Component* c : lateUpdaters_)
    if (!c->noLateUpdate_ && c->started_ && (Scene::activityChanges_ == frameChanges_ || Ticks(c))) c->LateUpdate();
}

void Engine::EndFrame() {
  Scene* active = scenes_.GetActiveScene();
  Scene& persistent = scenes_.persistentScene();
  bool destroyed = (active && active->RunDestroyHooks()) | persistent.RunDestroyHooks();
  routines_.Sweep();
  if (destroyed) {
    if (active) active->FreeDestroyed();
    persistent.FreeDestroyed();
  }
  if (auto pending = scenes_.pending_) {
    scenes_.ApplyLoad(*pending);
    settings_.CheckpointNow();  // a scene change is a quiet moment
  }
  for (EngineSystem* s : systemsSnapshot()) s->OnFrameEnd();
}

void Engine::SetFocus(bool focused) {
  if (focused == focused_) return;  // the window's first focus is no regain
  focused_ = focused;
  TellFocus(focused);
  if (!focused) SaveAtQuietMoment();
}

void Engine::TellFocus(bool focused) {
  for (EngineSystem* s : systemsSnapshot()) s->OnFocusChanged(focused);
  std::vector<Component*> listeners;
  if (Scene* s = scenes_.GetActiveScene()) s->CollectFocusListeners(listeners);
  scenes_.persistentScene().CollectFocusListeners(listeners);
  for (Component* c : listeners)
    if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

bool Engine::SaveAtQuietMoment() {
  bool saved = settings_.Save();
  settings_.CheckpointNow();
  if (services_.log) services_.log->Flush();
  return saved;
}

bool Engine::Quit() {
  if (quitDone_) return quitSaved_;
  quitDone_ = true;
  if (focused_) {
    focused_ = false;
    TellFocus(false);
  }
  quitSaved_ = SaveAtQuietMoment();
  return quitSaved_;
}

// ---- shortcuts -------------------------------------------------------------------------

StoredSettings& Settings() { return Engine::Current().settings(); }

Scene& ActiveScene() {
  Scene* s = Engine::Current().scenes().GetActiveScene();
  assert(s && "no active scene: load one first");
  return *s;
}

void DontDestroyOnLoad(GameObject* object) { Engine::Current().scenes().DontDestroyOnLoad(object); }

void Destroy(GameObject* object) {
  if (object) object->scene()->Destroy(object);
}

void Destroy(Component* component) {
  if (component) component->gameObject()->scene()->Destroy(component);
}

GameObject* Instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation, GameObject* parent) {
  Scene& scene = parent ? *parent->scene() : ActiveScene();
  return scene.Instantiate(tmpl, position, rotation, parent);
}

// ---- Time ------------------------------------------------------------------------------

double Time::time() { return Engine::Current().time().time; }
float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }
double Time::realtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
int Time::targetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }

}  // namespace lumora
