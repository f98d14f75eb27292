#pragma once
// A placeholder pen animal: a simple four-legged toy that stands in until the species models.
#include <glm/glm.hpp>

namespace lumora {

class GameObject;
class Scene;

// "PenAnimal" with a "Model" child carrying one renderer; about 1.2 units tall.
GameObject* PenAnimalTemplate(Scene& scene);

}  // namespace lumora
