#pragma once
// The zoo's visitors: small toy people, men and women, whose look is chosen by their
// VisitorSkinManager. A figure's tree, under its root (pivot at the feet):
//   Model          the Animator ("velocity": 3 walking, 0 standing)
//     LeftLeg, RightLeg       hang from the hips
//     Torso                   the body renderer: its material is the outfit
//       LeftArm, RightArm     hang from the shoulders
//       Head                  skin, eyes, and the figure's own short hair ("Hair")
//         the head accessories (hats), face accessories (glasses, moustache, beard) and the
//         women's hairpieces, all hidden until a look shows them
// Every part is drawn in white and tinted, so all figures share a handful of meshes and draw
// instanced whatever their look.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/material.h"

namespace lumora {

class GameObject;
class MeshRenderer;
class Scene;
class VisitorSkinManager;

inline constexpr float VISITOR_HEIGHT = 1.42f;
// Narrower than the figure: on two-unit paths, visitors as wide as their shoulders meeting at a
// corner, where every path turns on the same point, held each other there for good; this thin
// they squeeze past, and each looks at fewer neighbours.
inline constexpr float VISITOR_AGENT_RADIUS = 0.1f;

// The outfits a look draws from. Each name carries its hair colour ("MaleShirtSky_brownhair"),
// which the skin manager matches to its hair materials.
const std::vector<Material>& VisitorMaleMaterials();
const std::vector<Material>& VisitorFemaleMaterials();

// Keeps a figure's shape, skin and hair in step with its outfit: a woman's outfit is a dress
// over bare legs, a man's a shirt over trousers; the figure's own hair, moustache and beard take
// the hair colour of the outfit's name. The look is whatever the body renderer wears, so a look
// set, drawn again or copied from a boat figure is followed the same way, at most once a frame.
class VisitorFigure : public Component {
 public:
  Ref<VisitorSkinManager> skin;
  Ref<GameObject> model;
  Ref<MeshRenderer> body, leftLeg, rightLeg, leftArm, rightArm, head, hair;
  std::vector<Ref<MeshRenderer>> hairColoured;  // moustache, beard

  void Start() override;
  void LateUpdate() override;
  // Brings the figure in line with its body material now.
  void Refresh();

 private:
  std::string shown_;
};

// A figure with its skin manager, look follower and animator, under parent: the boat's
// passengers are these alone.
GameObject* BuildVisitorFigure(Scene& scene, GameObject* parent = nullptr, const char* name = "VisitorFigure");

// A walking visitor: the figure on the "Walker" layer with its Visitor (disabled until the
// boat has set it up), navigation agent, trigger body and emoji bubble. Usable as a template.
GameObject* VisitorTemplate(Scene& scene);

}  // namespace lumora
