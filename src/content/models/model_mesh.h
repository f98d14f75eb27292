#pragma once
// Helpers shared by the procedural models: meshes registered once by name, renderers with
// their shadow flag, placement matrices, colours, and the fixed-seed generator that lays out
// scenery so it looks the same on every run whatever the run's seed, and the tracks of their
// procedural animations.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/render/mesh.h"

namespace lumora {

class GameObject;
class MeshRenderer;

namespace models {

// The mesh named `name`, built by `build` the first time it is asked for. Templates are
// instantiated many times and all their copies share one mesh, so they draw instanced.
MeshHandle SharedMesh(std::string_view name, const std::function<Mesh()>& build);

// A renderer of vertex-coloured geometry: the material colour is a tint, white unless given.
MeshRenderer* AddRenderer(GameObject* object, MeshHandle mesh, bool castShadow, glm::vec4 tint = glm::vec4(1.0f));

// Translation, then rotation by Euler angles in degrees (y, then x, then z), then scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

// An animation track of the object at path (relative to the animated root), its property a
// function of the clip's time.
AnimationTrack Track(const char* path, TrackProperty property, std::function<glm::vec3(float)> f);
// A clip of those tracks.
AnimationClip Clip(const char* name, float length, WrapMode wrap, std::vector<AnimationTrack> tracks);

// One flat triangle, corners counter-clockwise seen from the side it faces.
void AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);

constexpr glm::vec4 Rgb(uint32_t hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}
// The colour a little lighter (amount > 0) or darker (amount < 0).
glm::vec4 Shade(glm::vec4 color, float amount);

// Scenery layout draws: a fixed seed per layout, independent of the run's generator.
class LayoutRandom {
 public:
  explicit LayoutRandom(uint64_t seed) : state_(seed) {}
  float Value();  // in [0, 1)
  float Range(float min, float max) { return min + (max - min) * Value(); }

 private:
  uint64_t state_;
};

}  // namespace models
}  // namespace lumora
