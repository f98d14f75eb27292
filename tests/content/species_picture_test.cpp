// The species' pictures drawn from their models: every one a framed figure on a clear ground
// with a dark fringe, each species its own, and registered under its sprite path.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "content/models/species_picture.h"
#include "core/inventory_manager.h"
#include "platform/engine/resources.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

constexpr int S = SPECIES_PICTURE_SIZE;

std::vector<ResourceType> Species() { return {AllResourceTypes().begin() + 1, AllResourceTypes().end()}; }

struct Look {
  int alphaAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * S + x) * 4 + 3]; }
  glm::vec3 colorAt(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * S + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  std::vector<uint8_t> rgba;
};

// The mean colour of the opaque pixels.
glm::vec3 Dominant(const Look& look) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      if (look.alphaAt(x, y) > 250) {
        sum += look.colorAt(x, y);
        ++n;
      }
  return n ? sum / static_cast<float>(n) : sum;
}

TEST(SpeciesPicture, EveryPictureIsAFramedFigureOnAClearGroundWithADarkFringe) {
  for (ResourceType type : Species()) {
    SCOPED_TRACE(fmt::format("{}", NameOf(type)));
    const Look look{RenderSpeciesPicture(type)};
    ASSERT_EQ(look.rgba.size(), static_cast<size_t>(S) * S * 4);
    for (auto [x, y] : {std::pair{0, 0}, {S - 1, 0}, {0, S - 1}, {S - 1, S - 1}})
      EXPECT_EQ(look.alphaAt(x, y), 0) << "corner " << x << "," << y;

    // Solid in the middle, and the figure fills much of the frame.
    int middle = 0, lowX = S, highX = -1, lowY = S, highY = -1;
    double fringe = 0.0;
    int fringeCount = 0;
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        const int a = look.alphaAt(x, y);
        if (a > 128) {
          lowX = std::min(lowX, x), highX = std::max(highX, x);
          lowY = std::min(lowY, y), highY = std::max(highY, y);
          if (std::abs(x - S / 2) < S / 6 && std::abs(y - S / 2) < S / 6) ++middle;
        }
        const bool inside = std::min({x, y, S - 1 - x, S - 1 - y}) >= 12;  // clear of the frame's fade
        if (inside && a > 0 && a < 128) {
          fringe += glm::dot(look.colorAt(x, y), glm::vec3(0.3f, 0.59f, 0.11f));
          ++fringeCount;
        }
      }
    const int window = (S / 3) * (S / 3);
    EXPECT_GT(middle, window / 2) << "the middle is mostly opaque";
    EXPECT_GT(highX - lowX, S * 6 / 10) << "wide enough";
    EXPECT_GT(highY - lowY, S * 6 / 10) << "tall enough";
    // The outline: what shows through at the edge is dark, even round the white animals.
    ASSERT_GT(fringeCount, 0);
    EXPECT_LT(fringe / fringeCount, 0.35);
  }
}

TEST(SpeciesPicture, EachSpeciesLooksLikeItself) {
  const glm::vec3 elephant = Dominant({RenderSpeciesPicture(ResourceType::ELEPHANT)});
  const glm::vec3 lion = Dominant({RenderSpeciesPicture(ResourceType::LION)});
  const glm::vec3 polar = Dominant({RenderSpeciesPicture(ResourceType::POLARBEAR)});
  EXPECT_LT(std::max({elephant.r, elephant.g, elephant.b}) - std::min({elephant.r, elephant.g, elephant.b}), 0.12f)
      << "the elephant is grey";
  EXPECT_GT(lion.r, lion.b + 0.25f) << "the lion is golden";
  EXPECT_GT(std::min({polar.r, polar.g, polar.b}), 0.6f) << "the polar bear is white";

  // No two species share a picture.
  const std::vector<ResourceType> all = Species();
  std::vector<std::vector<uint8_t>> pictures;
  for (ResourceType type : all) pictures.push_back(RenderSpeciesPicture(type));
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      EXPECT_NE(pictures[i], pictures[j]) << NameOf(all[i]) << " and " << NameOf(all[j]);
  EXPECT_TRUE(RenderSpeciesPicture(ResourceType::GOLD).empty());
}

TEST(SpeciesPicture, RegisteringGivesEverySpriteItsPortraitAndLeavesPaintedOnesAlone) {
  Picture painted = Resources::Register(InventoryManager::AnimalSpritePath(ResourceType::PANTHER));
  Resources::SetPixels(painted, 1, 1, {1, 2, 3, 4});
  RegisterSpeciesPictures();
  const PicturePixels& elephant =
      Resources::Pixels(Resources::Load(InventoryManager::AnimalSpritePath(ResourceType::ELEPHANT)));
  EXPECT_EQ(elephant.width, S);
  EXPECT_EQ(elephant.rgba, RenderSpeciesPicture(ResourceType::ELEPHANT));
  for (ResourceType type : Species())
    EXPECT_FALSE(Resources::Pixels(Resources::Load(InventoryManager::AnimalSpritePath(type))).empty()) << NameOf(type);
  EXPECT_EQ(Resources::Pixels(painted).width, 1) << "a picture already painted is kept";
}

// With an engine the portraits are drawn over its job pool: each must be the one drawn alone,
// under its own name.
class SpeciesPictureWithEngine : public HeadlessFixture {};

TEST_F(SpeciesPictureWithEngine, PortraitsDrawnSideBySideAreEachTheOneDrawnAlone) {
  for (ResourceType type : Species())
    ASSERT_TRUE(Resources::Pixels(Resources::Register(InventoryManager::AnimalSpritePath(type))).empty())
        << "already painted in this process: " << NameOf(type);
  RegisterSpeciesPictures();
  for (ResourceType type : Species())
    EXPECT_EQ(Resources::Pixels(Resources::Load(InventoryManager::AnimalSpritePath(type))).rgba,
              RenderSpeciesPicture(type))
        << NameOf(type);
}

}  // namespace
}  // namespace lumora
