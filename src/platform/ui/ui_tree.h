#pragma once
// The interface trees as the toolkit walks them (private to src/platform/ui): where each
// element's rectangle lies, which canvases draw in which order, and what a screen point hits.
#include <glm/glm.hpp>
#include <vector>

namespace lumora {
class GameObject;
class Canvas;
class Button;
class Toggle;
}  // namespace lumora

namespace lumora::ui {

// An element's rectangle in its canvas's reference pixels (x, y lower left; z, w size) and
// its pivot (fractions of the rectangle).
struct Frame {
  glm::vec4 rect{0.0f, 0.0f, 1080.0f, 1920.0f};
  glm::vec2 pivot{0.5f, 0.5f};
};

// The canvas that lays out this object's tree (on it or above it), or nullptr.
Canvas* RootCanvasOf(const GameObject& object);
// The frame of a root canvas; puts the canvas's transform where the frame says.
Frame SyncCanvas(Canvas& canvas);
// The frame of any object, bringing the rect transforms on its path in step.
Frame FrameOf(GameObject& object);
// The frame of object inside its parent's frame: the one step of FrameOf.
Frame FrameInParent(GameObject& object, const Frame& parent);

// The rectangle relative to the element's pivot (x0, y0, x1, y1), in its own units.
inline glm::vec4 LocalRect(const Frame& f) {
  glm::vec2 lo = -f.pivot * glm::vec2(f.rect.z, f.rect.w);
  return {lo.x, lo.y, lo.x + f.rect.z, lo.y + f.rect.w};
}

// Screen pixels of a point given in the element's own units (relative to its pivot).
glm::vec2 LocalToScreen(const GameObject& object, glm::vec2 local);
// The element-local point under a screen point; false when there is none (behind the camera).
bool ScreenToLocal(const GameObject& object, glm::vec2 screen, glm::vec2& local);
// Screen pixels per reference pixel at the element (its canvas scale times its own scale).
float PixelsPerUnit(const GameObject& object);

// Root canvases of the active and the persistent scene that draw, in draw order: world-space
// canvases far to near, then overlays by sortingOrder (ties in scene order).
std::vector<Canvas*> CanvasesInDrawOrder();

// The result of a hit test at a screen point.
struct Hit {
  GameObject* object = nullptr;  // the topmost element hit
  Button* button = nullptr;      // the button that handles it, if any
  Toggle* toggle = nullptr;      // the toggle that handles it, if any
  bool interactable = false;     // the handler takes clicks (itself and its groups)
  bool claims = false;           // the interface owns a gesture that starts here
};
Hit HitTest(glm::vec2 screen);

}  // namespace lumora::ui
