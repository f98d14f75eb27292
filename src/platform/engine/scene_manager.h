#pragma once
// The game's scene list, loaded by index (or name), one replacing the other at the end of the
// frame; a second scene holds the objects that survive loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/scene.h"

namespace lumora {

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(int buildIndex, std::string name, Builder build);
  int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
  std::optional<int> IndexOf(std::string_view name) const;

  // Asks for a load: the current scene is replaced at the end of this frame.
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  bool loadPending() const { return pending_.has_value(); }

  Scene* GetActiveScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  void DontDestroyOnLoad(GameObject* object);

  // Fires after a load, once the new scene's objects have woken.
  Event<Scene&> sceneLoaded;

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    Builder build;
  };
  // Replaces the active scene now; the engine calls it at the end of the frame (and at start).
  void ApplyLoad(int buildIndex);
  void UnloadAll();

  Engine& engine_;
  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<int> pending_;
};

}  // namespace lumora
