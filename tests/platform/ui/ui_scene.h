#pragma once
// Small interface trees for the toolkit's tests: an overlay canvas at the default viewport
// (540 x 960, so one reference pixel is half a screen pixel) and elements placed on it.
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace lumora::test {

// Puts the viewport back when a test changed it.
struct ViewportGuard {
  glm::vec2 saved = Camera::ViewportSize();
  explicit ViewportGuard(glm::vec2 size = {540.0f, 960.0f}) { Camera::SetViewportSize(size); }
  ~ViewportGuard() { Camera::SetViewportSize(saved); }
};

inline Canvas* MakeCanvas(Scene& scene, int sortingOrder = 0, const char* name = "Canvas") {
  GameObject* o = scene.Create(name);
  o->AddComponent<RectTransform>();
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

inline RectTransform* MakeElement(Scene& scene, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                                  glm::vec2 position, const char* name = "Element") {
  GameObject* o = scene.Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->Place(anchor, size, position);
  return rt;
}

}  // namespace lumora::test
