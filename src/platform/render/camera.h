#pragma once
// A perspective camera. The main camera is the first enabled camera tagged "MainCamera".
// Screen points are in pixels of the game viewport, origin bottom left, y up.
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace lumora {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  // Every camera is kept in a list while it lives, so the main camera is found among the few
  // cameras instead of by a search of the whole tree.
  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  float fieldOfView = 50.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 400.0f;
  glm::vec4 backgroundColor{0.53f, 0.81f, 0.95f, 1.0f};

  static Camera* main();
  // The game viewport in pixels (headless: the default window size).
  static glm::vec2 ViewportSize();
  static void SetViewportSize(glm::vec2 pixels);
  // Where the game viewport's bottom-left corner sits in the window's drawable, in pixels from
  // the drawable's bottom left (a landscape window centres a portrait viewport). Screen points
  // are relative to it: window point = ViewportOrigin() + screen point.
  static glm::vec2 ViewportOrigin();
  static void SetViewportOrigin(glm::vec2 pixels);

  // Camera space looks along the object's forward (+z) with x to the right and y up, so the
  // world's +x shows on the right of a camera facing +z.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  // x, y in viewport pixels; z the distance in front of the camera (negative behind).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;
};

}  // namespace lumora
