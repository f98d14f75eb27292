#pragma once
// Paints pictures in code: filled circles, rings, rounded rectangles, polygons, thick lines and
// text, all with soft (anti-aliased) edges, composited over what is there. Coordinates are
// pixels from the lower left, y up; Commit gives the result to a named picture.
//
//   PicturePainter p(128, 128);
//   p.FillCircle({64, 64}, 60, {1.0f, 0.8f, 0.2f, 1.0f});
//   Picture coin = p.Commit("Icons/coin");
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/resources.h"

namespace lumora {

class PicturePainter {
 public:
  PicturePainter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Clear(glm::vec4 color = glm::vec4(0.0f));
  void FillCircle(glm::vec2 centre, float radius, glm::vec4 color, float softness = 1.0f);
  void Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 color, float softness = 1.0f);
  void FillRoundedRect(glm::vec4 rect, float radius, glm::vec4 color, float softness = 1.0f);  // x, y, w, h
  void FillPolygon(std::span<const glm::vec2> points, glm::vec4 color);
  void Line(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 color);
  // Text centred on a point, in Noto Sans, size in pixels (the em).
  void DrawText(std::string_view utf8, glm::vec2 centre, float size, glm::vec4 color, bool bold = true);

  // The colour at a pixel (straight alpha).
  glm::vec4 At(int x, int y) const;
  // A colour as a picture stores it: each channel clamped to 0..1 and rounded to a byte.
  static void ToRgba8(glm::vec4 color, uint8_t* rgba);
  // The whole picture as Commit stores it: RGBA8, rows from the top.
  std::vector<uint8_t> Rgba8() const;
  // Registers the name (or finds it) and gives it these pixels.
  Picture Commit(std::string_view name) const;
  void CommitTo(Picture picture) const;

  // Icons the interface uses, painted once and registered as "Icons/<name>".
  enum class Icon { Coin, Gear, Close, Lock, Cart, Play, Check, Sound, Vibration, Hand, Arrow, Star };
  static Picture IconPicture(Icon icon);

  // A round badge in a colour with a label (an initial) in its middle, for a picture whose
  // proper art is not made yet. PaintNameToken does it for a picture that has no pixels yet:
  // the colour comes from the picture's name, the label is the name's first letter after the
  // last '/' ("AnimalSprites/lion": L).
  static void PaintToken(Picture picture, glm::vec4 color, std::string_view label);
  static void PaintNameToken(Picture picture);

 private:
  // Coverage-weighted "over" of a colour at a pixel.
  void Blend(int x, int y, glm::vec4 color, float coverage);
  template <class Coverage>
  void Shade(glm::vec4 bounds, glm::vec4 color, Coverage coverage);

  int width_, height_;
  std::vector<glm::vec4> pixels_;  // rows from the bottom while painting
};

}  // namespace lumora
