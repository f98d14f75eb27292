// The game's icon: the elephant's head, drawn from its model by the same CPU renderer as the
// species' pictures, on a round sky-blue badge with a light rim edged in dark blue, the corners clear. Needs no
// window or GL context, so the package build runs it anywhere.
// usage: lumora_icon --size N --out FILE
#include <stb_image_write.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/models/species_picture.h"

namespace lumora {
namespace {

constexpr glm::vec3 SKY_TOP{0.56f, 0.84f, 0.95f}, SKY_BOTTOM{0.25f, 0.6f, 0.82f};
constexpr glm::vec3 RIM{0.99f, 0.96f, 0.86f};
constexpr glm::vec4 EDGE{0.13f, 0.3f, 0.45f, 0.8f};  // a thin dark line round the rim, for light desktops
constexpr float BADGE = 0.96f;                       // the badge's diameter, of the icon's side
constexpr float RIM_WIDTH = 0.05f;                   // of the icon's side
constexpr float HEAD = 0.86f;                        // the head's picture, of the icon's side

// Straight-alpha RGBA, `top` over `under`.
glm::vec4 Over(glm::vec4 top, glm::vec4 under) {
  const float a = top.a + under.a * (1.0f - top.a);
  if (a <= 0.0f) return glm::vec4(0.0f);
  const glm::vec3 c = (glm::vec3(top) * top.a + glm::vec3(under) * under.a * (1.0f - top.a)) / a;
  return {c, a};
}

std::vector<uint8_t> Icon(int size) {
  const int head = std::max(8, static_cast<int>(std::lround(size * HEAD)));
  const std::vector<uint8_t> picture = RenderSpeciesPicture(ResourceType::ELEPHANT, head);
  const float side = static_cast<float>(size), radius = side * BADGE * 0.5f, centre = side * 0.5f;
  const int offset = (size - head) / 2;
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float distance = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
      // Coverage of the badge and of its inside, each with a one-pixel soft edge.
      const float badge = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
      const float rim = std::clamp(radius - std::max(1.0f, side * 0.012f) - distance + 0.5f, 0.0f, 1.0f);
      const float inside = std::clamp(radius - side * RIM_WIDTH - distance + 0.5f, 0.0f, 1.0f);
      const glm::vec3 sky = glm::mix(SKY_TOP, SKY_BOTTOM, (y + 0.5f) / side);
      glm::vec4 c = Over(glm::vec4(sky, inside), Over(glm::vec4(RIM, rim), glm::vec4(glm::vec3(EDGE), EDGE.a * badge)));
      const int px = x - offset, py = y - offset;
      if (!picture.empty() && px >= 0 && py >= 0 && px < head && py < head) {
        const uint8_t* p = &picture[(static_cast<size_t>(py) * head + px) * 4];
        // The head stays within the badge: what reaches past its inside fades with it.
        c = Over(glm::vec4(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f * inside), c);
      }
      uint8_t* o = &out[(static_cast<size_t>(y) * size + x) * 4];
      for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return out;
}

int Main(int argc, char** argv) {
  CLI::App app{"lumora_icon: the game's icon as a PNG"};
  int size = 256;
  std::string out;
  app.add_option("--size", size, "width and height in pixels")->check(CLI::Range(16, 1024));
  app.add_option("--out", out, "the PNG to write")->required();
  CLI11_PARSE(app, argc, argv);
  const std::vector<uint8_t> icon = Icon(size);
  if (!stbi_write_png(out.c_str(), size, size, 4, icon.data(), size * 4)) {
    std::fprintf(stderr, "lumora_icon: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
