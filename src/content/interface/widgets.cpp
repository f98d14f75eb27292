/*
 * Builds interface elements as scene objects with a RectTransform, adds images or text to them,
 * and looks after pictures that are painted once and then kept. Each PaintedOnce enters itself in
 * a shared list when constructed; PaintAhead can paint the listed ones early, and Get registers a
 * picture and hands over its pixels, painting on the spot if that has not happened. Get and
 * PaintAhead write the same members without a lock, so their calls must not overlap.
 */
#include "content/interface/widgets.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumora {

namespace {
// A local static is built on first use, so PaintedOnce objects at namespace scope in other sources
// can register during start-up in whatever order they are constructed. Entries are never removed,
// so a registered object has to outlive the last PaintAhead call.
std::vector<const PaintedOnce*>& AllPaintedOnce() {
  static std::vector<const PaintedOnce*> all;
  return all;
}
}  // namespace

PaintedOnce::PaintedOnce(const char* name, Recipe paint) : name_(name), paint_(paint) {
  AllPaintedOnce().push_back(this);
}

PaintedOnce::Pixels PaintedOnce::Paint() const {
  const PicturePainter p = paint_();
  return {p.width(), p.height(), p.Rgba8()};
}

Picture PaintedOnce::Get() const {
  if (picture_) return picture_;
  Pixels pixels = ahead_ ? std::move(pixels_) : Paint();
  ahead_ = false;
  pixels_ = {};
  picture_ = Resources::Register(name_);
  Resources::SetPixels(picture_, pixels.width, pixels.height, std::move(pixels.rgba));
  return picture_;
}

void PaintAhead() {
  std::vector<const PaintedOnce*> todo;
  for (const PaintedOnce* p : AllPaintedOnce())
    if (!p->picture_ && !p->ahead_) todo.push_back(p);
  std::vector<PaintedOnce::Pixels> painted(todo.size());
  auto paint = [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) painted[i] = todo[i]->Paint();
  };
  if (Engine::HasCurrent())
    Engine::Current().jobs().ParallelFor(todo.size(), 1, paint);
  else
    paint(0, todo.size());
  for (size_t i = 0; i < todo.size(); ++i) {
    todo[i]->pixels_ = std::move(painted[i]);
    todo[i]->ahead_ = true;
  }
}

GameObject* UiElement(Scene& scene, std::string name, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 position, glm::vec2 pivot) {
  GameObject* element = scene.Create(std::move(name), parent);
  element->AddComponent<RectTransform>()->Place(anchor, size, position, pivot);
  return element;
}

GameObject* UiStretched(Scene& scene, std::string name, GameObject* parent, glm::vec4 insets) {
  GameObject* element = scene.Create(std::move(name), parent);
  element->AddComponent<RectTransform>()->Stretch(insets);
  return element;
}

GameObject* UiCanvas(Scene& scene, std::string name, int sortingOrder, GameObject* root) {
  // Given a root, the canvas goes on that object and name is not used.
  if (!root) root = scene.Create(std::move(name));
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  root->AddComponent<RectTransform>()->Stretch();
  return root;
}

Image* AddRounded(GameObject* element, glm::vec4 color, float cornerRadius) {
  auto* image = element->AddComponent<Image>(color);
  image->cornerRadius = cornerRadius;
  return image;
}

Image* AddPicture(GameObject* element, Picture picture, glm::vec4 tint) {
  auto* image = element->AddComponent<Image>(picture, tint);
  image->raycastTarget = false;
  return image;
}

Text* AddText(GameObject* element, std::string_view text, const TextStyle& style) {
  auto* t = element->AddComponent<Text>(std::string(text));
  t->fontSize = style.size;
  // The lower limit may not exceed the size itself: size 20 with the default minSize 28 gives 20.
  t->minFontSize = std::min(style.minSize, style.size);
  t->bold = style.bold;
  t->color = style.color;
  t->alignment = style.alignment;
  t->outlineWidth = style.outline;
  t->outlineColor = palette::OUTLINE;
  return t;
}

Picture Icon(PicturePainter::Icon icon) { return PicturePainter::IconPicture(icon); }

}  // namespace lumora
