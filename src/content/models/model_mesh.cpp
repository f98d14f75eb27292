/*
 * Supplies what the models are put together from: meshes kept by name in MeshLibrary, their
 * renderers, placement matrices, triangles, colours and animation clips. A mesh is built inside
 * SharedMesh, and the handle it returns goes to AddRenderer, which names the material after the
 * mesh.
 */
#include "content/models/model_mesh.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace lumora::models {

MeshHandle SharedMesh(std::string_view name, const std::function<Mesh()>& build) {
  // The name alone decides: a second caller with the same name and a different build gets the
  // first mesh, and its build never runs.
  if (MeshHandle found = MeshLibrary::Find(name)) return found;
  Mesh mesh = build();
  mesh.name = std::string(name);
  mesh.RecomputeBounds();
  return MeshLibrary::Add(std::move(mesh));
}

MeshRenderer* AddRenderer(GameObject* object, MeshHandle mesh, bool castShadow, glm::vec4 tint) {
  const Mesh* data = MeshLibrary::Get(mesh);
  auto* renderer = object->AddComponent<MeshRenderer>(mesh, Material{data ? data->name : std::string(), tint, {}});
  renderer->castShadow = castShadow;
  return renderer;
}

glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
  // Each step multiplies on the right, so a vertex is scaled first, then turned about z, x and y,
  // and moved last.
  return glm::scale(m, scale);
}

void AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
  glm::vec3 n = glm::cross(b - a, c - a);
  float length = glm::length(n);
  // Corners in a line or on one point have no normal; dividing by that length would give NaN.
  if (length < 1e-9f) return;
  n /= length;
  auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (glm::vec3 p : {a, b, c}) mesh.vertices.push_back({p, n, color});
  for (uint32_t i = 0; i < 3; ++i) mesh.indices.push_back(first + i);
}

glm::vec4 Shade(glm::vec4 color, float amount) {
  glm::vec3 target = amount > 0.0f ? glm::vec3(1.0f) : glm::vec3(0.0f);
  // An amount of 0.12 goes 12% of the way to white; -0.2 leaves 80% of each channel.
  return {glm::mix(glm::vec3(color), target, glm::abs(amount)), color.a};
}

float LayoutRandom::Value() {
  // splitmix64: tiny, and the same bits on every platform.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the largest result stays below 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

AnimationClip Clip(const char* name, float length, WrapMode wrap, std::vector<AnimationTrack> tracks) {
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.wrapMode = wrap;
  c.tracks = std::move(tracks);
  return c;
}

AnimationTrack Track(const char* path, TrackProperty property, std::function<glm::vec3(float)> f) {
  AnimationTrack t;
  t.path = path;
  t.property = property;
  t.function = std::move(f);
  return t;
}

}  // namespace lumora::models
