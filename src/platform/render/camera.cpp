#include "platform/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace lumora {

namespace {

glm::vec2 viewportSize{540.0f, 960.0f};
glm::vec2 viewportOrigin{0.0f};

// The first active object in tree order that is tagged "MainCamera" and has an enabled camera.
// The scene keeps its cameras in tree order, so only the few cameras are looked at, not the tree.
Camera* FirstMainCamera(const Scene& scene) {
  for (Camera* listed : scene.TreeOfType<Camera>()) {
    const GameObject* object = listed->gameObject();
    if (object->tag != "MainCamera" || !object->activeInHierarchy()) continue;
    for (Camera* camera : object->GetComponents<Camera>())
      if (camera->enabled()) return camera;
  }
  return nullptr;
}

}  // namespace

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  SceneManager& scenes = Engine::Current().scenes();
  if (Scene* active = scenes.GetActiveScene())
    if (Camera* camera = FirstMainCamera(*active)) return camera;
  return FirstMainCamera(scenes.persistentScene());
}

glm::vec2 Camera::ViewportSize() { return viewportSize; }
void Camera::SetViewportSize(glm::vec2 pixels) { viewportSize = glm::max(pixels, glm::vec2(1.0f)); }
glm::vec2 Camera::ViewportOrigin() { return viewportOrigin; }
void Camera::SetViewportOrigin(glm::vec2 pixels) { viewportOrigin = pixels; }

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(glm::normalize(t.rotation()));
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
  glm::vec2 size = ViewportSize();
  float fov = glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f));
  float nearPlane = glm::max(nearClipPlane, 1e-4f);
  float farPlane = glm::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(fov, size.x / size.y, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = ProjectionMatrix() * eye;
  // A point in the camera's plane has no projection; keep it finite.
  float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0.0f ? -1e-6f : 1e-6f) : clip.w;
  glm::vec2 ndc = glm::vec2(clip) / w;
  glm::vec2 screen = (ndc * 0.5f + 0.5f) * ViewportSize();
  return {screen, eye.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  glm::vec2 size = ViewportSize();
  glm::vec2 ndc = screen / size * 2.0f - 1.0f;
  float tanHalf = std::tan(glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
  // In camera space the ray through the pixel is (x, y, 1); it starts on the near plane.
  glm::vec3 local{ndc.x * tanHalf * size.x / size.y, ndc.y * tanHalf, 1.0f};
  const Transform& t = transform();
  glm::quat rotation = glm::normalize(t.rotation());
  float nearPlane = glm::max(nearClipPlane, 1e-4f);
  return Ray{t.position() + rotation * (local * nearPlane), glm::normalize(rotation * local)};
}

}  // namespace lumora
