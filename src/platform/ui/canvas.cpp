/*
 * Fits a reference size into the viewport and places the children of layout groups. LateUpdate
 * runs Apply, which gathers the direct children that have a RectTransform, measures the group's
 * rectangle less its padding, then walks them as a column, row or grid. Apply keeps no layout
 * state between calls.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tree.h"

namespace lumora {
namespace {

float FitScale(glm::vec2 reference) {
  glm::vec2 viewport = Camera::ViewportSize();
  if (reference.x <= 0 || reference.y <= 0 || viewport.x <= 0 || viewport.y <= 0) return 1.0f;
  // The smaller ratio keeps both sides inside: a 1080x2400 viewport over 1080x1920 gives min(1,
  // 1.25) = 1.
  return std::min(viewport.x / reference.x, viewport.y / reference.y);
}

}  // namespace

float Canvas::ScaleFactor() { return FitScale({1080.0f, 1920.0f}); }

float Canvas::scaleFactor() const { return FitScale(referenceResolution); }

bool Canvas::isRootCanvas() const {
  // Starts at the parent, and a disabled canvas above does not count.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

void LayoutGroup::LateUpdate() { Apply(); }

void LayoutGroup::Apply() {
  std::vector<RectTransform*> children;
  for (Transform* child : transform().children()) {
    GameObject* o = child->gameObject();
    if (skipInactive && !o->activeSelf()) continue;
    if (auto* rt = o->GetComponent<RectTransform>()) children.push_back(rt);
  }
  // The row's share below divides by the child count, so it must not be zero.
  if (children.empty()) return;
  glm::vec4 own = ui::FrameOf(*gameObject()).rect;
  float left = padding.x, top = padding.w;
  float innerWidth = std::max(0.0f, own.z - padding.x - padding.z);
  const glm::vec2 corner{0.0f, 1.0f};
  // Offsets from the upper-left corner: x to the right, y downwards as negative values.
  auto put = [&](RectTransform* rt, float x, float y, glm::vec2 size) {
    // With y = 10 and a 100x40 size at x = 0, the offsets are (0, -50) and (100, -10).
    rt->SetAnchorsAndOffsets(corner, corner, {x, -(y + size.y)}, {x + size.x, -y});
  };
  switch (kind) {
    case Kind::Vertical: {
      float y = top;
      for (RectTransform* rt : children) {
        glm::vec2 size = rt->sizeDelta();
        if (childForceExpandWidth) size.x = innerWidth;
        put(rt, left, y, size);
        y += size.y + spacing;
      }
      break;
    }
    case Kind::Horizontal: {
      float x = left;
      // Width 320, spacing 10, three children: (320 - 20) / 3 = 100 each. Wide spacing can make
      // this negative, hence the clamp below.
      float share =
          (innerWidth - spacing * static_cast<float>(children.size() - 1)) / static_cast<float>(children.size());
      for (RectTransform* rt : children) {
        glm::vec2 size = rt->sizeDelta();
        if (childForceExpandWidth) size.x = std::max(0.0f, share);
        put(rt, x, top, size);
        x += size.x + spacing;
      }
      break;
    }
    case Kind::Grid: {
      int columns = constraintCount;
      // The last column needs no spacing after it, so one is added to the width: (320 + 10) / (100
      // + 10) = 3 columns.
      if (columns <= 0)
        columns = std::max(1, static_cast<int>(std::floor((innerWidth + spacing) / (cellSize.x + spacing))));
      const int count = static_cast<int>(children.size());
      for (int i = 0; i < count; ++i) {
        int col = i % columns, row = i / columns;
        float indent = 0.0f;
        if (centerRows) {
          // Five cells in three columns leave two in row 1, indented (320 - 200 - 10) / 2 = 55.
          int inRow = std::min(columns, count - row * columns);
          indent =
              (innerWidth - static_cast<float>(inRow) * cellSize.x - static_cast<float>(inRow - 1) * spacing) * 0.5f;
        }
        put(children[static_cast<size_t>(i)], left + indent + col * (cellSize.x + spacing),
            top + row * (cellSize.y + spacing), cellSize);
      }
      break;
    }
  }
}

}  // namespace lumora
