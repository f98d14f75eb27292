#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace lumora {

namespace {

glm::vec2 viewportSize{540.0f, 960.0f};
glm::vec2 viewportOrigin{0.0f};

// Every camera alive, in the order they were made (the scene's tree order is worked out only
// when more than one object can be the main camera). Never freed, so a camera that outlives
// the statics at exit still finds it.
std::vector<Camera*>& LivingCameras() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

// Where an object stands in its scene's tree order: its root's place among the roots, then its
// place among its siblings at each level down. Tree order is the order of these, compared in turn.
std::vector<size_t> TreePlace(const GameObject* object) {
  std::vector<size_t> place;
  const Transform* t = &object->transform;
  for (; t->parent(); t = t->parent()) {
    const auto& siblings = t->parent()->children();
    place.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
  }
  const auto& roots = object->scene()->GetRootGameObjects();
  place.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

// The first active object in tree order that is tagged "MainCamera" and has an enabled camera
// (not about to be destroyed), and that camera: the first enabled one of the object's.
Camera* FirstMainCamera(const Scene& scene) {
  Camera* found = nullptr;
  std::vector<size_t> foundPlace;
  for (Camera* listed : LivingCameras()) {
    const GameObject* object = listed->gameObject();
    if (!object || object->scene() != &scene || (found && found->gameObject() == object)) continue;
    if (object->tag != "MainCamera" || !object->activeInHierarchy()) continue;
    Camera* first = nullptr;
    for (Camera* camera : object->GetComponents<Camera>())
      if (camera->enabled()) {
        first = camera;
        break;
      }
    if (!first) continue;
    if (!found) {
      found = first;
      continue;
    }
    if (foundPlace.empty()) foundPlace = TreePlace(found->gameObject());
    std::vector<size_t> place = TreePlace(object);
    if (place < foundPlace) {
      found = first;
      foundPlace = std::move(place);
    }
  }
  return found;
}

}  // namespace

Camera::Camera() { LivingCameras().push_back(this); }

Camera::~Camera() { std::erase(LivingCameras(), this); }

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
