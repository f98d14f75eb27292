/*
 * Clears an object's children and measures the box round its renderers.
 */
#include "core/util/brim.h"

namespace lumora::Brim::SceneObjectExtensions {

void ClearChildren(GameObject* parent) {
  // Copied so that no Destroy runs while the child list is being walked.
  std::vector<GameObject*> children;
  for (Transform* child : parent->transform.children()) children.push_back(child->gameObject());
  for (GameObject* child : children) Destroy(child);
}

Bounds GetGlobalBounds(const GameObject* object) {
  // A lone renderer spanning x 5 to 7 gives 0 to 7.
  Bounds bounds{};
  for (Renderer* r : object->GetComponentsInChildren<Renderer>(false))
    if (r->isActiveAndEnabled()) bounds.Encapsulate(r->bounds());
  return bounds;
}

}  // namespace lumora::Brim::SceneObjectExtensions
