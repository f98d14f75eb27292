/*
 * Keeps a table of scene builders by index and swaps the active scene in two steps: LoadScene
 * checks and records a request, and ApplyLoad later tears down the old scene and runs the new
 * one's builder. The persistent scene stands outside that cycle, so roots moved into it outlive
 * loads until UnloadAll replaces it.
 */
#include "platform/engine/scene_manager.h"

#include <cassert>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace lumora {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, -1, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  assert(buildIndex >= 0 && "Register: scene indexes start at 0");
  // Indexes may come in any order: registering 3 in an empty table makes four entries, and 0 to 2
  // keep an empty builder, which LoadScene refuses.
  if (static_cast<size_t>(buildIndex) >= entries_.size()) entries_.resize(static_cast<size_t>(buildIndex) + 1);
  entries_[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(build)};
}

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= entries_.size() || !entries_[buildIndex].build) {
    Log("there is no scene {} to load", buildIndex);
    return;
  }
  // A second request before ApplyLoad overwrites the first, so the last one wins.
  pending_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
  if (auto index = IndexOf(name)) {
    LoadScene(*index);
  } else {
    Log("there is no scene named '{}' to load", name);
  }
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->transform.parent()) root = root->transform.parent()->gameObject();
  if (root->scene() == persistent_.get()) return;
  root->scene()->MoveRootTo(root, *persistent_);
}

void SceneManager::ApplyLoad(int buildIndex) {
  // Cleared before any callback runs, so a LoadScene made during unloading or building stays
  // pending for a later ApplyLoad.
  pending_.reset();
  if (active_) {
    for (EngineSystem* s : engine_.systemsSnapshot()) s->OnSceneUnloading(*active_);
    active_->Unload();
    engine_.routines().Sweep();
    active_.reset();
  }
  Entry& entry = entries_.at(static_cast<size_t>(buildIndex));
  active_ = std::make_unique<Scene>(engine_, buildIndex, entry.name);
  active_->BeginBuild();
  entry.build(*active_);
  active_->EndBuild();
  sceneLoaded.Fire(*active_);
}

void SceneManager::UnloadAll() {
  pending_.reset();
  if (active_) {
    active_->Unload();
    engine_.routines().Sweep();
    active_.reset();
  }
  persistent_->Unload();
  engine_.routines().Sweep();
  persistent_ = std::make_unique<Scene>(engine_, -1, "DontDestroyOnLoad");
}

}  // namespace lumora
