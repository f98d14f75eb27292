/*
 * Builds a new engine for each test over an in-memory store and simulated services, and drives it
 * frame by frame. Construction clears the statics and pins the clock and the random seed before
 * the engine exists, so a test does not depend on what ran before it. Scenes are registered first
 * and then loaded at once, and stepping moves the engine and the fake clock by the same amount.
 */
#include "support/headless_fixture.h"

#include "content/bootstrap.h"
#include "content/scenes.h"
#include "core/reset_statics.h"
#include "core/sdk_initializer.h"
#include "platform/engine/random.h"

namespace lumora {

HeadlessFixture::HeadlessFixture() {
  ResetStatics();
  Clock::Reset();
  Clock::SetFixedTicks(START_TICKS);
  Random::InitState(12345);
  settings_ = StoredSettings::OpenInMemory();
  services_ = SimulatedServices::InMemory();
  engine_ = std::make_unique<Engine>(*settings_, services_->view());
  engine_->AddSystem(services_.get());
}

// The engine goes first, as it was built on the settings and services; the statics are cleared
// once it is gone.
HeadlessFixture::~HeadlessFixture() {
  engine_.reset();
  ResetStatics();
  Clock::Reset();
}

Scene& HeadlessFixture::scene() {
  if (!engine_->scenes().GetActiveScene()) LoadEmptyScene();
  return *engine_->scenes().GetActiveScene();
}

Scene& HeadlessFixture::LoadEmptyScene(int buildIndex, const char* name) {
  engine_->scenes().Register(buildIndex, name, [](Scene&) {});
  engine_->LoadSceneNow(buildIndex);
  return *engine_->scenes().GetActiveScene();
}

Scene& HeadlessFixture::LoadGameScene(int buildIndex) {
  // Registration and Bootstrap run once per fixture, so a test can load a second game scene
  // without repeating them.
  if (!gameScenesRegistered_) {
    gameScenesRegistered_ = true;
    RegisterScenes(engine_->scenes());
    Bootstrap(*engine_);
  }
  engine_->LoadSceneNow(buildIndex);
  return *engine_->scenes().GetActiveScene();
}

void HeadlessFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_->Frame(engine_->config().fixedDeltaTime);
    Clock::AdvanceFixedSeconds(engine_->config().fixedDeltaTime);
  }
}

void HeadlessFixture::MakeSdkReady() { SDKInitializer::isOrvaneSDKReady = true; }

int HeadlessFixture::AnalyticsCount(std::string_view name) const {
  int n = 0;
  for (const auto& e : services_->analytics().events()) n += e.name == name;
  return n;
}

GameObject* FindBelow(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  for (Transform* child : root->transform.children())
    if (GameObject* found = FindBelow(child->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace lumora
