/*
 * Works out where interface objects sit and which one lies under a screen point. Frames flow from
 * the root canvas down: SyncCanvas sizes the canvas, and FrameInParent derives a child's rectangle
 * from its parent's. Both can write transforms, so a parent's frame has to be computed before its
 * child's matrix is read. LocalToScreen and ScreenToLocal convert through those matrices. HitTest
 * walks the canvases in reverse draw order to find the topmost target, then climbs to the control
 * it belongs to.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumora::ui {
namespace {

bool IsWorld(const Canvas* c) { return c && c->renderMode == Canvas::RenderMode::WorldSpace; }

bool CanvasEnabled(const Canvas* c) { return c && c->enabled(); }

// Screen point of a world point through the main camera; z is the distance in front.
glm::vec3 WorldToScreen(glm::vec3 world) {
  if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint(world);
  // With no camera every point is at distance 1, so world canvases tie and keep the order they
  // were found in.
  return {world.x, world.y, 1.0f};
}

}  // namespace

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  // Overwritten on the way up, so the outermost enabled canvas wins.
  for (const Transform* t = &object.transform; t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); CanvasEnabled(c)) root = c;
  return root;
}

Frame SyncCanvas(Canvas& canvas) {
  Frame f;
  Transform& t = canvas.transform();
  auto* rt = canvas.GetComponent<RectTransform>();
  if (IsWorld(&canvas)) {
    glm::vec2 size = canvas.referenceResolution;
    if (rt && rt->sizeDelta().x > 0 && rt->sizeDelta().y > 0) size = rt->sizeDelta();
    f.rect = {0.0f, 0.0f, size};
    f.pivot = rt ? rt->pivot : glm::vec2(0.5f);
    t.localScale = glm::vec3(canvas.worldScale);
    return f;
  }
  float s = canvas.scaleFactor();
  glm::vec2 viewport = Camera::ViewportSize();
  // The frame is in reference units: 1920 x 1080 pixels at scale 1.5 make 1280 x 720. The
  // transform's scale turns them back into pixels.
  f.rect = {0.0f, 0.0f, viewport / s};
  f.pivot = {0.5f, 0.5f};
  glm::vec3 centre(viewport * 0.5f, 0.0f);
  if (!t.parent()) {
    t.localPosition = centre;
    t.localRotation = glm::quat(1, 0, 0, 0);
    t.localScale = {s, s, 1.0f};
  } else {
    t.SetPosition(centre);
    t.SetRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 parentScale = t.parent()->lossyScale();
    // Cancels the parent's scale so that the canvas ends up at s overall: 1.5 under a parent
    // scaled by 2 gives 0.75. The floor avoids a division by zero.
    t.localScale = {s / std::max(parentScale.x, 1e-6f), s / std::max(parentScale.y, 1e-6f), 1.0f};
  }
  return f;
}

Frame FrameInParent(GameObject& object, const Frame& parent) {
  // Checked first, as a root canvas ignores its parent's frame even when it has a RectTransform.
  if (Canvas* c = object.GetComponent<Canvas>(); CanvasEnabled(c) && c->isRootCanvas()) return SyncCanvas(*c);
  if (auto* rt = object.GetComponent<RectTransform>()) return {rt->SyncInParent(parent.rect, parent.pivot), rt->pivot};
  // A plain object: its parent's rectangle, moved by its own local position.
  Frame f = parent;
  f.rect.x += object.transform.localPosition.x;
  f.rect.y += object.transform.localPosition.y;
  return f;
}

Frame FrameOf(GameObject& object) {
  Transform* parent = object.transform.parent();
  if (!parent) return FrameInParent(object, Frame{});
  Canvas* c = object.GetComponent<Canvas>();
  if (CanvasEnabled(c) && c->isRootCanvas()) return SyncCanvas(*c);
  // Recurses upwards first, so ancestors are in place before the object itself; a root canvas ends
  // the climb.
  return FrameInParent(object, FrameOf(*parent->gameObject()));
}

glm::vec2 LocalToScreen(const GameObject& object, glm::vec2 local) {
  glm::vec3 world = object.transform.localToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f);
  Canvas* canvas = RootCanvasOf(object);
  if (IsWorld(canvas)) return glm::vec2(WorldToScreen(world));
  // Overlay world units are already pixels, because SyncCanvas scales the canvas; without a canvas
  // the scale is applied here.
  if (!canvas) return glm::vec2(world) * Canvas::ScaleFactor();
  return glm::vec2(world);
}

// The inverse of LocalToScreen. On false, local is left as it was.
bool ScreenToLocal(const GameObject& object, glm::vec2 screen, glm::vec2& local) {
  glm::mat4 m = object.transform.localToWorldMatrix();
  Canvas* canvas = RootCanvasOf(object);
  if (IsWorld(canvas)) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay(screen);
    glm::vec3 origin = m[3];
    // The element's plane passes through the object's origin, with its z axis as normal. The ray
    // is rejected if it runs parallel to the plane or meets it behind its start.
    glm::vec3 normal = glm::normalize(glm::vec3(m[2]));
    float denom = glm::dot(normal, ray.direction);
    if (std::abs(denom) < 1e-6f) return false;
    float d = glm::dot(origin - ray.origin, normal) / denom;
    if (d < 0) return false;
    glm::vec3 p = glm::inverse(m) * glm::vec4(ray.GetPoint(d), 1.0f);
    local = glm::vec2(p);
    return true;
  }
  glm::vec2 world = canvas ? screen : screen / Canvas::ScaleFactor();
  float det = glm::determinant(glm::mat2(m));
  if (std::abs(det) < 1e-12f) return false;  // scaled to nothing: hits nothing
  glm::vec3 p = glm::inverse(m) * glm::vec4(world, 0.0f, 1.0f);
  local = glm::vec2(p);
  return true;
}

// Measured along y: on an overlay at scale 1.5 the 100 units span 150 pixels, which gives 1.5.
float PixelsPerUnit(const GameObject& object) {
  glm::vec2 a = LocalToScreen(object, {0.0f, 0.0f});
  glm::vec2 b = LocalToScreen(object, {0.0f, 100.0f});
  return glm::length(b - a) / 100.0f;
}

std::vector<Canvas*> CanvasesInDrawOrder() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
  std::vector<Canvas*> world, overlay;
  for (Canvas* c : canvases) (IsWorld(c) ? world : overlay).push_back(c);
  std::vector<std::pair<float, Canvas*>> byDistance;
  for (Canvas* c : world) byDistance.emplace_back(WorldToScreen(c->transform().position()).z, c);
  // Far canvases come first so nearer ones paint over them; stable sorting keeps ties in the order
  // found.
  std::stable_sort(byDistance.begin(), byDistance.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::stable_sort(overlay.begin(), overlay.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Canvas*> ordered;
  for (auto& [d, c] : byDistance) ordered.push_back(c);
  ordered.insert(ordered.end(), overlay.begin(), overlay.end());
  return ordered;
}

namespace {

struct HitWalk {
  glm::vec2 screen;
  GameObject* hit = nullptr;  // the last one in draw order wins

  // blocked is passed by value and never cleared: a child cannot undo what a group above it set,
  // while siblings are unaffected.
  void Visit(GameObject& o, const Frame& parent, bool blocked) {
    if (!o.activeSelf()) return;
    Frame f = FrameInParent(o, parent);
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts) blocked = true;
    if (!blocked && IsTarget(o)) {
      glm::vec2 local;
      glm::vec4 r = LocalRect(f);
      if (ScreenToLocal(o, screen, local) && local.x >= r.x && local.x <= r.z && local.y >= r.y && local.y <= r.w)
        hit = &o;
    }
    for (Transform* child : o.transform.children()) Visit(*child->gameObject(), f, blocked);
  }

  // An enabled Button or Toggle is a target even without an Image to catch the touch.
  static bool IsTarget(const GameObject& o) {
    for (Image* img : o.GetComponents<Image>())
      if (img->enabled() && img->raycastTarget) return true;
    auto* b = o.GetComponent<Button>();
    auto* t = o.GetComponent<Toggle>();
    return (b && b->enabled()) || (t && t->enabled());
  }
};

}  // namespace

Hit HitTest(glm::vec2 screen) {
  std::vector<Canvas*> canvases = CanvasesInDrawOrder();
  Hit hit;
  // Topmost canvas first; inside a canvas the last element drawn is on top.
  for (auto it = canvases.rbegin(); it != canvases.rend() && !hit.object; ++it) {
    HitWalk walk{screen};
    GameObject& root = *(*it)->gameObject();
    walk.Visit(root, Frame{}, false);
    hit.object = walk.hit;
  }
  if (!hit.object) return hit;

  bool groupsInteractable = true;
  // A hit on a label or icon resolves to the nearest enabled Button or Toggle at or above it,
  // Button first on the same object. The climb goes on after that, because a non-interactable
  // group further up still switches the control off.
  for (Transform* t = &hit.object->transform; t; t = t->parent()) {
    GameObject& o = *t->gameObject();
    if (!hit.button && !hit.toggle) {
      if (auto* b = o.GetComponent<Button>(); b && b->enabled())
        hit.button = b;
      else if (auto* tg = o.GetComponent<Toggle>(); tg && tg->enabled())
        hit.toggle = tg;
    }
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) groupsInteractable = false;
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  if (hit.button) hit.interactable = hit.button->interactable && groupsInteractable;
  if (hit.toggle) hit.interactable = hit.toggle->interactable && groupsInteractable;
  // A control that is off still claims the gesture. A blocking Image counts only on the hit object
  // itself, not on an ancestor.
  hit.claims = hit.button || hit.toggle;
  for (Image* img : hit.object->GetComponents<Image>())
    if (img->enabled() && img->blocksGestures) hit.claims = true;
  return hit;
}

}  // namespace lumora::ui
