#include "content/interface/scope_overlay.h"

#include <algorithm>
#include <cmath>

#include "content/interface/widgets.h"
#include "localization/i18n.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/job_pool.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/rect_transform.h"

namespace lumora {
namespace {

constexpr float SCOPE = 1000.0f;  // the scope's square, reference pixels; its clear circle is a little smaller
constexpr glm::vec4 SHADE{0.03f, 0.05f, 0.09f, 0.86f};
constexpr float LENS_SHADE = 0.3f;  // how dark the lens grows towards its rim
// The bands round the scope: as dark as the lens's shade under the scope's, where the picture ends.
constexpr glm::vec4 BAND{SHADE.x, SHADE.y, SHADE.z, 1.0f - (1.0f - LENS_SHADE) * (1.0f - SHADE.w)};
constexpr glm::vec4 RETICLE{0.04f, 0.06f, 0.10f, 0.9f};
constexpr glm::vec4 RETICLE_RED{1.0f, 0.29f, 0.24f, 1.0f};

// The vignette: transparent in the middle, darkening softly to the scope's rim, dark beyond
// it; its edges are the shade of the bands round it, so the two meet without a seam.
Picture VignettePicture(JobPool& jobs) {
  static const Picture picture = [&jobs] {
    Picture p = Resources::Register("Hunt/ScopeVignette");
    Resources::SetPixels(p, SCOPE_VIGNETTE_SIZE, SCOPE_VIGNETTE_SIZE, ScopeVignettePixels(jobs));
    return p;
  }();
  return picture;
}

// The crosshair's middle: a thin red ring with a dot, on a faint light halo so it reads on a
// dark animal too.
const PaintedOnce RETICLE_RING_PICTURE("Hunt/ScopeRing", [] {
  PicturePainter p(128, 128);
  p.Ring({64, 64}, 46, 14, {1.0f, 1.0f, 1.0f, 0.35f}, 3.0f);
  p.Ring({64, 64}, 46, 7, RETICLE_RED, 1.5f);
  p.FillCircle({64, 64}, 9, {1.0f, 1.0f, 1.0f, 0.35f}, 2.0f);
  p.FillCircle({64, 64}, 5, RETICLE_RED, 1.0f);
  return p;
});

Picture ReticleRingPicture() { return RETICLE_RING_PICTURE.Get(); }

Image* Flat(GameObject* element, glm::vec4 color) {
  auto* image = element->AddComponent<Image>(color);
  image->raycastTarget = false;
  return image;
}

// A band of shade between anchors, with offsets (reference pixels) from them.
void Band(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
          glm::vec2 offsetMin, glm::vec2 offsetMax) {
  GameObject* band = scene.Create(name, parent);
  band->AddComponent<RectTransform>()->SetAnchorsAndOffsets(anchorMin, anchorMax, offsetMin, offsetMax);
  Flat(band, BAND);
}

// A bar from `from` to `to` reference pixels out from the centre, along x or y.
void Bar(Scene& scene, GameObject* parent, glm::vec2 direction, float from, float to, float width) {
  const float middle = (from + to) * 0.5f, length = to - from;
  const glm::vec2 size = direction.x != 0.0f ? glm::vec2(length, width) : glm::vec2(width, length);
  Flat(UiElement(scene, "Line", parent, {0.5f, 0.5f}, size, direction * middle), RETICLE);
}

}  // namespace

void PaintScopeVignette(PicturePainter& p, int firstRow) {
  constexpr float SIZE = SCOPE_VIGNETTE_SIZE;
  constexpr float FAR = SIZE * 0.75f;  // past the corners
  const glm::vec2 centre(SIZE * 0.5f, SIZE * 0.5f - static_cast<float>(firstRow));
  // A ring from `inner` to past the corners whose inner edge fades over `fade`.
  auto darken = [&](float inner, float fade, glm::vec4 color) {
    p.Ring(centre, (inner + FAR) * 0.5f, FAR - inner, color, fade);
  };
  darken(SIZE * 0.40f, SIZE * 0.14f, {SHADE.x, SHADE.y, SHADE.z, LENS_SHADE});  // the lens darkens to its rim
  darken(SIZE * 0.475f, SIZE * 0.03f, SHADE);
  p.Ring(centre, SIZE * 0.466f, 5.0f, {0.0f, 0.0f, 0.0f, 0.55f}, 2.0f);  // the tube's edge
}

// The vignette is the same mirrored left to right and top to bottom: each pixel's offset from
// the centre is that of its mirror with its sign turned, exactly (halves of whole numbers), and
// every ring's shade reads only its length. So the lower left quarter is painted, in bands of
// rows each on its own painter, which sees its rows as they lie in the whole picture, and each
// of its pixels is turned into bytes as a committed picture stores them and written to its four
// places.
std::vector<uint8_t> ScopeVignettePixels(JobPool& jobs) {
  constexpr int SIZE = SCOPE_VIGNETTE_SIZE, HALF = SIZE / 2, BAND = 32, BANDS = HALF / BAND;
  static_assert(SIZE % 2 == 0 && HALF % BAND == 0);
  std::vector<uint8_t> rgba(static_cast<size_t>(SIZE) * SIZE * 4);
  jobs.ParallelFor(BANDS, 1, [&rgba](size_t begin, size_t end) {
    auto put = [&rgba](int x, int row, const uint8_t* bytes) {  // row from the top
      std::copy(bytes, bytes + 4, &rgba[(static_cast<size_t>(row) * SIZE + x) * 4]);
    };
    for (size_t band = begin; band < end; ++band) {
      const int firstRow = static_cast<int>(band) * BAND;
      PicturePainter p(HALF, BAND);
      PaintScopeVignette(p, firstRow);
      for (int y = 0; y < BAND; ++y)
        for (int x = 0; x < HALF; ++x) {
          uint8_t bytes[4];
          PicturePainter::ToRgba8(p.At(x, y), bytes);
          const int row = firstRow + y;  // from the bottom
          put(x, SIZE - 1 - row, bytes);
          put(SIZE - 1 - x, SIZE - 1 - row, bytes);
          put(x, row, bytes);
          put(SIZE - 1 - x, row, bytes);
        }
    }
  });
  return rgba;
}

GameObject* BuildScopeOverlay(Scene& scene, GameObject* canvas) {
  GameObject* overlay =
      canvas ? UiStretched(scene, "SniperCanvas", canvas) : UiCanvas(scene, "SniperCanvas", SCOPE_SORTING_ORDER);
  // Aiming is a drag on the world: the overlay takes no touch.
  auto* group = overlay->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;

  constexpr float HALF = SCOPE * 0.5f;
  AddPicture(UiElement(scene, "Scope", overlay, {0.5f, 0.5f}, {SCOPE, SCOPE}, {0, 0}),
             VignettePicture(scene.engine().jobs()));
  Band(scene, "ShadeTop", overlay, {0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, HALF}, {0.0f, 0.0f});
  Band(scene, "ShadeBottom", overlay, {0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, -HALF});
  Band(scene, "ShadeLeft", overlay, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, -HALF}, {-HALF, HALF});
  Band(scene, "ShadeRight", overlay, {0.5f, 0.5f}, {1.0f, 0.5f}, {HALF, -HALF}, {0.0f, HALF});

  GameObject* crosshair = UiElement(scene, "Crosshair", overlay, {0.5f, 0.5f}, {SCOPE, SCOPE}, {0, 0});
  for (glm::vec2 direction : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
    Bar(scene, crosshair, direction, 40.0f, 300.0f, 3.0f);  // hairlines, a gap round the aim
    Bar(scene, crosshair, direction, 300.0f, HALF, 10.0f);  // posts from the rim
  }
  AddPicture(UiElement(scene, "Ring", crosshair, {0.5f, 0.5f}, {64, 64}, {0, 0}), ReticleRingPicture());

  GameObject* hint = UiElement(scene, AIM_HINT_KEY, overlay, {0.5f, 0.0f}, {940, 120}, {0, 250});
  AddText(hint, I18N::Get(AIM_HINT_KEY), {.size = 50, .outline = 4, .minSize = 30});

  overlay->SetActive(false);
  return overlay;
}

}  // namespace lumora
