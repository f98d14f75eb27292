#include "content/interface/widgets.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumora {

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
