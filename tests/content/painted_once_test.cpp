// The pictures painted in code once for the run: painted ahead over the job pool, each is the
// picture painted at its first use, byte for byte, and is registered only at that use, in the
// order of the uses.
#include <gtest/gtest.h>

#include <array>
#include <glm/glm.hpp>

#include "content/interface/widgets.h"
#include "platform/engine/resources.h"
#include "platform/ui/picture_painter.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Soft edges, a polygon, a line and a ring: colours that round differently at every pixel.
PicturePainter Badge() {
  PicturePainter p(96, 64);
  p.FillCircle({40, 30}, 26, {0.9f, 0.3f, 0.2f, 0.8f}, 5);
  const std::array<glm::vec2, 3> tip = {glm::vec2{50, 4}, glm::vec2{92, 30}, glm::vec2{60, 60}};
  p.FillPolygon(tip, {0.2f, 0.6f, 0.95f, 0.6f});
  p.Line({4, 60}, {90, 6}, 3.5f, {1.0f, 1.0f, 1.0f, 0.7f});
  p.Ring({48, 32}, 20, 4, {0.1f, 0.1f, 0.1f, 0.5f}, 1.5f);
  return p;
}

PicturePainter Dot() {
  PicturePainter p(32, 32);
  p.FillCircle({16, 16}, 11, {0.3f, 0.9f, 0.4f, 1.0f}, 2);
  return p;
}

// For the run, as the game's own are: the list PaintAhead paints keeps them.
const PaintedOnce GOT_FIRST("Test/painted_once_got_first", Badge);
const PaintedOnce AHEAD_BADGE("Test/painted_once_badge", Badge);
const PaintedOnce AHEAD_DOT("Test/painted_once_dot", Dot);

const PicturePixels& Reference(const char* name, PicturePainter (*paint)()) {
  return Resources::Pixels(paint().Commit(name));
}

class PaintedOnceTest : public HeadlessFixture {};

TEST_F(PaintedOnceTest, PaintedAheadOrAtItsUseItIsThePicturePaintedThereAndRegisteredInTheOrderOfUse) {
  const Picture gotFirst = GOT_FIRST.Get();  // before anything is painted ahead
  const size_t registered = Resources::Count();
  PaintAhead();
  EXPECT_EQ(Resources::Count(), registered) << "painting ahead registers nothing";

  // Got in the other order than they were made in.
  const Picture dot = AHEAD_DOT.Get();
  const Picture badge = AHEAD_BADGE.Get();
  EXPECT_EQ(Resources::Count(), registered + 2);
  EXPECT_LT(gotFirst.id, dot.id);
  EXPECT_LT(dot.id, badge.id);
  EXPECT_EQ(Resources::NameOf(dot), "Test/painted_once_dot");
  EXPECT_EQ(AHEAD_BADGE.Get(), badge) << "once for the run";

  const PicturePixels& badgeRef = Reference("Test/painted_once_badge_reference", Badge);
  for (Picture painted : {gotFirst, badge}) {
    const PicturePixels& pixels = Resources::Pixels(painted);
    EXPECT_EQ(pixels.width, badgeRef.width);
    EXPECT_EQ(pixels.height, badgeRef.height);
    EXPECT_EQ(pixels.rgba, badgeRef.rgba) << Resources::NameOf(painted);
  }
  const PicturePixels& dotRef = Reference("Test/painted_once_dot_reference", Dot);
  EXPECT_EQ(Resources::Pixels(dot).rgba, dotRef.rgba);
  EXPECT_EQ(Resources::Pixels(dot).width, 32);

  PaintAhead();  // nothing left to paint: what was got stays as it was
  EXPECT_EQ(AHEAD_DOT.Get(), dot);
  EXPECT_EQ(Resources::Pixels(dot).rgba, dotRef.rgba);
}

}  // namespace
}  // namespace lumora
