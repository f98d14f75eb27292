#pragma once
// Small builders for interface elements in the house look: rounded, bright, readable text
// with an outline. Sizes and positions are reference pixels (1080 x 1920, y up).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/text.h"

namespace lumora {

class Scene;
class GameObject;
class Image;
class Button;

namespace palette {
inline constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 CARD{1.0f, 0.98f, 0.94f, 1.0f};
inline constexpr glm::vec4 HUD_PILL{0.10f, 0.22f, 0.40f, 0.70f};
inline constexpr glm::vec4 COUNTER{1.0f, 1.0f, 1.0f, 0.88f};
inline constexpr glm::vec4 INK{0.16f, 0.20f, 0.32f, 1.0f};
inline constexpr glm::vec4 OUTLINE{0.05f, 0.12f, 0.25f, 0.85f};
inline constexpr glm::vec4 SKY{0.47f, 0.80f, 0.98f, 1.0f};
inline constexpr glm::vec4 SEA{0.12f, 0.74f, 0.80f, 1.0f};
inline constexpr glm::vec4 SAND{0.99f, 0.87f, 0.60f, 1.0f};
inline constexpr glm::vec4 SUN{1.0f, 0.86f, 0.30f, 1.0f};
inline constexpr glm::vec4 BLUE{0.22f, 0.58f, 0.96f, 1.0f};
inline constexpr glm::vec4 TEAL{0.16f, 0.70f, 0.72f, 1.0f};
inline constexpr glm::vec4 ORANGE{1.0f, 0.62f, 0.16f, 1.0f};
inline constexpr glm::vec4 GREEN{0.36f, 0.80f, 0.36f, 1.0f};
inline constexpr glm::vec4 RED{0.92f, 0.32f, 0.34f, 1.0f};
inline constexpr glm::vec4 GREY{0.78f, 0.80f, 0.84f, 1.0f};
inline constexpr glm::vec4 DIM{0.0f, 0.0f, 0.0f, 0.55f};
}  // namespace palette

// A picture painted in code once for the run. Get registers it under its name at the first
// call and gives it its pixels. PaintAhead paints every one not yet got over the engine's job
// pool (each into its own slot: painting reads and writes nothing shared), so that a scene's
// building only registers them, in the order it asks for them, the same pictures as painted
// there and then.
class PaintedOnce {
 public:
  using Recipe = PicturePainter (*)();
  PaintedOnce(const char* name, Recipe paint);
  PaintedOnce(const PaintedOnce&) = delete;
  PaintedOnce& operator=(const PaintedOnce&) = delete;

  Picture Get() const;

 private:
  friend void PaintAhead();
  struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  Pixels Paint() const;

  const char* name_;
  Recipe paint_;
  mutable Picture picture_;
  mutable bool ahead_ = false;
  mutable Pixels pixels_;  // painted ahead, until Get hands them over
};
void PaintAhead();

struct TextStyle {
  float size = 48.0f;
  bool bold = true;
  glm::vec4 color = palette::WHITE;
  TextAlign alignment = TextAlign::MiddleCenter;
  float outline = 4.0f;  // 0: none
  float minSize = 28.0f;
};

// An element with a rectangle at one anchor point of its parent.
GameObject* UiElement(Scene& scene, std::string name, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 position, glm::vec2 pivot = {0.5f, 0.5f});
// An element stretched over its parent, with insets (left, bottom, right, top).
GameObject* UiStretched(Scene& scene, std::string name, GameObject* parent, glm::vec4 insets = glm::vec4(0.0f));
// An overlay canvas root covering the screen.
GameObject* UiCanvas(Scene& scene, std::string name, int sortingOrder, GameObject* root = nullptr);

Image* AddRounded(GameObject* element, glm::vec4 color, float cornerRadius);
Image* AddPicture(GameObject* element, Picture picture, glm::vec4 tint = palette::WHITE);
Text* AddText(GameObject* element, std::string_view text, const TextStyle& style);
// A picture of the interface's icon set.
Picture Icon(PicturePainter::Icon icon);

}  // namespace lumora
