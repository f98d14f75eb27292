#pragma once
// The game's six scenes, each built by a function from object templates.
#include "core/resource_type.h"

namespace lumora {

class Scene;
class SceneManager;

const char* SceneName(SceneType type);
void RegisterScenes(SceneManager& scenes);
void BuildZoo(Scene& scene);
void BuildBiome(Scene& scene, SceneType biome);

}  // namespace lumora
