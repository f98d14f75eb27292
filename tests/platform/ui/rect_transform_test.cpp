// Rectangles from anchors, pivots and offsets; the transform kept in step with them; canvas
// scaling to the viewport; layout groups in sibling order.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scene.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Compares x, y, width and height in turn, within an absolute tolerance of a thousandth, and names
// the failing component by its index.
void ExpectRect(glm::vec4 actual, glm::vec4 expected, const std::string& label) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << label << " component " << i;
}

class RectTransformTest : public HeadlessFixture {
 protected:
  test::ViewportGuard viewport;
  // Members are initialised in declaration order: the viewport is set before the canvas is made,
  // and root below reads canvas. Reordering them would break that.
  Canvas* canvas = test::MakeCanvas(scene());
  GameObject* root = canvas->gameObject();
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsGiveTheRectangle) {
  // A 400 x 300 panel in the middle of the canvas holds each case.
  RectTransform* panel = test::MakeElement(scene(), root, {0.5f, 0.5f}, {400, 300}, {0, 0}, "Panel");
  // The canvas centre is (540, 960) in reference pixels, so the panel starts at 540 - 200 = 340
  // and 960 - 150 = 810. The test stops here on a mismatch, because the numbers in the table are
  // measured from this rectangle.
  ASSERT_EQ(panel->CanvasRect(), glm::vec4(340, 810, 400, 300));
  struct Case {
    const char* label;
    glm::vec2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
    glm::vec4 rect;  // in canvas reference pixels
  };
  // Each corner is the panel's origin plus anchor times panel size plus offset. For "stretch with
  // insets" the left is 340 + 10 = 350 and the right 740 - 30 = 710, giving width 360; the bottom
  // is 810 + 20 = 830 and the top 1110 - 40 = 1070, giving height 240.
  const Case cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -20}, {50, 20}, {490, 940, 100, 40}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {110, 70}, {350, 830, 100, 50}},
      {"upper-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-110, -60}, {-10, -10}, {630, 1050, 100, 50}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {340, 810, 400, 300}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {350, 830, 360, 240}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {0, 0}, {340, 1030, 400, 80}},
  };
  for (const Case& c : cases) {
    GameObject* o = scene().Create(c.label, panel->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    // The pivot does not enter the expected rectangles: with the offsets written directly, anchors
    // and offsets fix both corners.
    rt->pivot = c.pivot;
    rt->offsetMin = c.offsetMin;
    rt->offsetMax = c.offsetMax;
    ExpectRect(rt->CanvasRect(), c.rect, c.label);
  }
}

TEST_F(RectTransformTest, TheLoadingBarMovesOnlyItsRightEdge) {
  // Centred at (540, 660), the frame spans x 240..840 and y 630..690.
  RectTransform* frame = test::MakeElement(scene(), root, {0.5f, 0.5f}, {600, 60}, {0, -300}, "BarFrame");
  auto* bar = scene().Create("LoadingBar", frame->gameObject())->AddComponent<RectTransform>();
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 1};
  // With the anchors stretched over the frame, offsetMax.x is the distance from the frame's right
  // edge: 600 - 560 leaves a bar 40 wide. Progress is shown by raising this one value towards
  // zero.
  bar->offsetMax = {-560, 0};
  glm::vec4 empty = bar->CanvasRect();
  EXPECT_FLOAT_EQ(empty.x, 240);
  EXPECT_FLOAT_EQ(empty.z, 40);
  bar->offsetMax.x = -3;
  glm::vec4 full = bar->CanvasRect();
  EXPECT_FLOAT_EQ(full.x, 240) << "the left edge stays";
  EXPECT_FLOAT_EQ(full.x + full.z, 837) << "the right edge is 3 inside the frame";
  EXPECT_FLOAT_EQ(full.y, empty.y);
  EXPECT_FLOAT_EQ(full.w, empty.w);
}

TEST_F(RectTransformTest, TheTransformMovesTheRectangleAndItsWorldPositionIsTheScreenPoint) {
  RectTransform* button = test::MakeElement(scene(), root, {0.5f, 0.5f}, {200, 100}, {0, 532}, "Button");
  // Anchored at its parent's pivot, the local position is the anchored position.
  EXPECT_EQ(button->transform().localPosition, glm::vec3(0, 532, 0));
  // At 540 x 960 one reference pixel is half a screen pixel; the canvas centre is (270, 480).
  glm::vec3 world = button->transform().position();
  EXPECT_NEAR(world.x, 270, 1e-3);
  EXPECT_NEAR(world.y, 480 + 266, 1e-3);

  // An animation moves the transform: the rectangle follows.
  button->transform().localPosition.y = 642;
  // The pivot is at the element's middle, so the lower edge is the canvas centre plus the new
  // position less half the height of 100.
  EXPECT_NEAR(button->CanvasRect().y, 960 + 642 - 50, 1e-3);
  EXPECT_NEAR(button->anchoredPosition().y, 642, 1e-3);

  // A corner-anchored element: its local position is still measured from the parent's pivot.
  RectTransform* corner = test::MakeElement(scene(), root, {0, 0}, {100, 100}, {100, 200}, "Corner");
  EXPECT_NEAR(corner->transform().localPosition.x, 100 - 540, 1e-3);
  EXPECT_NEAR(corner->transform().localPosition.y, 200 - 960, 1e-3);
  EXPECT_NEAR(corner->transform().position().x, 50, 1e-3);
  EXPECT_NEAR(corner->transform().position().y, 100, 1e-3);

  // Placing by world position (a pinned element) lands its pivot on that screen point.
  corner->transform().SetPosition({300, 400, 0});
  glm::vec4 screen = corner->ScreenRect();
  // The pivot is the centre here, so the middle of the screen rectangle is the point to compare.
  EXPECT_NEAR(screen.x + screen.z * 0.5f, 300, 1e-3);
  EXPECT_NEAR(screen.y + screen.w * 0.5f, 400, 1e-3);
  EXPECT_TRUE(corner->ContainsScreenPoint({300, 400}));
  // The element is 100 reference pixels wide, 50 on screen, so it reaches 25 to each side of its
  // pivot and a point 30 away is outside.
  EXPECT_FALSE(corner->ContainsScreenPoint({300 + 30, 400}));

  // Writing the offsets moves the transform too.
  corner->SetAnchoredPosition({100, 200});
  EXPECT_NEAR(corner->transform().position().x, 50, 1e-3);
}

TEST_F(RectTransformTest, ALongerViewportGivesTheCanvasMoreLengthAndKeepsEdgesAnchored) {
  test::ViewportGuard tall({540, 1200});
  // The scale is the smaller of the two ratios to the 1080 x 1920 reference: 540 / 1080 = 0.5
  // against 1200 / 1920 = 0.625. The canvas then measures 1200 / 0.5 = 2400 reference pixels in
  // height.
  EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
  // An offset of half the height, inwards from the anchored edge, makes the element touch that
  // edge exactly.
  RectTransform* top = test::MakeElement(scene(), root, {0.5f, 1}, {200, 100}, {0, -50}, "Top");
  RectTransform* bottom = test::MakeElement(scene(), root, {0.5f, 0}, {200, 100}, {0, 50}, "Bottom");
  EXPECT_NEAR(top->ScreenRect().y + top->ScreenRect().w, 1200, 1e-3);
  EXPECT_NEAR(bottom->ScreenRect().y, 0, 1e-3);

  test::ViewportGuard wide({1080, 1080});  // height-limited: the reference height fits
  EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1080.0f / 1920.0f);
  // top was made under the previous viewport and is not touched since, so its rectangle has to
  // follow the current viewport when it is read.
  EXPECT_NEAR(top->ScreenRect().y + top->ScreenRect().w, 1080, 1e-3);
  EXPECT_NEAR(top->ScreenRect().z, 200 * 1080.0f / 1920.0f, 1e-3);
}

TEST_F(RectTransformTest, LayoutGroupsPlaceChildrenInSiblingOrder) {
  RectTransform* box = test::MakeElement(scene(), root, {0.5f, 0.5f}, {500, 800}, {0, 0}, "Box");
  auto* group = box->gameObject()->AddComponent<LayoutGroup>();
  // The order is left, bottom, right, top: the results below start 10 from the box's left edge and
  // 20 under its top, and a stretched child loses 10 on each side.
  group->padding = {10, 0, 10, 20};
  group->spacing = 5;
  std::vector<RectTransform*> items;
  for (const char* name : {"A", "B", "C", "D"})
    items.push_back(test::MakeElement(scene(), box->gameObject(), {0.5f, 0.5f}, {100, 50}, {0, 0}, name));
  items[1]->gameObject()->SetActive(false);  // skipped
  items[3]->transform().SetSiblingIndex(0);  // D now comes first
  // Moving D among its siblings does not reorder items: items[3] is still D, items[0] A and
  // items[2] C in the checks that follow.
  auto rectOf = [](RectTransform* rt) { return rt->CanvasRect(); };
  // The box spans x 290..790, y 560..1360.
  struct Case {
    LayoutGroup::Kind kind;
    const char* label;
    glm::vec2 d, a, c;  // lower-left corners in order D, A, C
  };
  // The first item's lower edge is 1360 - 20 - 50 = 1290. The column then goes down by 50 + 5 each
  // time, and the row goes right by 100 + 5. B is inactive and leaves no gap.
  const Case cases[] = {
      {LayoutGroup::Kind::Vertical, "column", {300, 1290}, {300, 1235}, {300, 1180}},
      {LayoutGroup::Kind::Horizontal, "row", {300, 1290}, {405, 1290}, {510, 1290}},
  };
  for (const Case& c : cases) {
    group->kind = c.kind;
    // Called directly, so the placement is checked without running a frame, and each call has to
    // replace the positions left by the previous kind.
    group->Apply();
    EXPECT_EQ(glm::vec2(rectOf(items[3])), c.d) << c.label;
    EXPECT_EQ(glm::vec2(rectOf(items[0])), c.a) << c.label;
    EXPECT_EQ(glm::vec2(rectOf(items[2])), c.c) << c.label;
  }
  group->kind = LayoutGroup::Kind::Grid;
  group->cellSize = {150, 150};
  // Two cells to a row. Cells advance by 150 + 5: the second starts at 300 + 155 = 455, and the
  // second row at 1190 - 155 = 1035.
  group->constraintCount = 2;
  group->Apply();
  EXPECT_EQ(glm::vec2(rectOf(items[3])), glm::vec2(300, 1190));
  EXPECT_EQ(glm::vec2(rectOf(items[0])), glm::vec2(455, 1190));
  EXPECT_EQ(glm::vec2(rectOf(items[2])), glm::vec2(300, 1035)) << "the third cell starts the second row";
  // The width inside the padding is 480. A full row takes 150 + 5 + 150 = 305 and is shifted by
  // (480 - 305) / 2 = 87.5; the single cell is shifted by (480 - 150) / 2 = 165.
  group->centerRows = true;
  group->Apply();
  EXPECT_EQ(glm::vec2(rectOf(items[3])), glm::vec2(387.5f, 1190)) << "a full row centred";
  EXPECT_EQ(glm::vec2(rectOf(items[0])), glm::vec2(542.5f, 1190));
  EXPECT_EQ(glm::vec2(rectOf(items[2])), glm::vec2(465, 1035)) << "the short last row centred on its own";
  group->centerRows = false;

  group->kind = LayoutGroup::Kind::Vertical;
  group->childForceExpandWidth = true;
  group->Apply();
  // 500 less the left and right padding of 10 each; the child's own width of 100 no longer counts.
  EXPECT_FLOAT_EQ(rectOf(items[0]).z, 480);
}

}  // namespace
}  // namespace lumora
