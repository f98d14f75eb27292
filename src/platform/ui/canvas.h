#pragma once
// Canvases, transparency groups and layout groups.
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace lumora {

// The root of an interface tree. An overlay canvas is laid out at the reference size and
// scaled to the game viewport; a world-space canvas sits in the world (scale: world units per
// reference pixel) and faces wherever its transform says.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  int sortingOrder = 0;  // higher draws later (on top) and is hit first
  float worldScale = 0.01f;

  // Reference pixels -> screen pixels for an overlay canvas at the default reference size: the
  // whole reference fits the viewport, and the extra length of a longer viewport is given to
  // the canvas (anchored elements stay at their edges).
  static float ScaleFactor();
  float scaleFactor() const;
  // Not inside another canvas: it lays out and draws its own tree.
  bool isRootCanvas() const;
};

// Alpha for a subtree (multiplied down through nested groups), whether its buttons take
// clicks (interactable) and whether it is hit at all (blocksRaycasts).
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Lays out the direct children (in sibling order) of its object from its upper-left corner:
// a column, a row, or a grid of cells filled row by row. It sets each child's anchors to the
// upper-left corner and its offsets; a child keeps its own size except where stated.
class LayoutGroup : public Component {
 public:
  enum class Kind { Vertical, Horizontal, Grid };
  Kind kind = Kind::Vertical;
  float spacing = 0.0f;
  glm::vec4 padding{0.0f};             // left, bottom, right, top
  glm::vec2 cellSize{100.0f, 100.0f};  // grid
  int constraintCount = 0;             // grid columns (0: as many as fit)
  bool centerRows = false;             // grid: each row, a short last one too, centred across
  bool childForceExpandWidth = false;  // vertical: full width; horizontal: equal shares
  bool skipInactive = true;
  void LateUpdate() override;  // lays out every frame
  void Apply();
};

}  // namespace lumora
