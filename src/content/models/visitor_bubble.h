#pragma once
// The bubble over a visitor's head: a small world-space canvas facing the camera, with a face
// picture or a coin and the cash just paid, popped in and out by its "Pop" clip. Between two
// pops its canvas is switched off, so a thousand idle visitors cost the interface nothing.
//   EmojiCanvas   VisitorEmojiPlayer, Animation "Pop", VisitorBubble
//     Canvas      the world-space canvas, shown only while the clip plays
//       Bubble    scaled by the clip
//         Emoji, CashImage, CashText
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace lumora {

class Animation;
class GameObject;
class Scene;
class VisitorEmojiPlayer;

// Shows the canvas while its pop plays, turned to face the camera, and hides it after.
class VisitorBubble : public Component {
 public:
  Ref<Animation> pop;
  Ref<GameObject> canvas;

  void LateUpdate() override;
};

inline constexpr const char* VISITOR_BUBBLE_CLIP = "Pop";
inline constexpr float VISITOR_BUBBLE_HEIGHT = 1.9f;  // above the feet

// The painted faces: happy (before paying), unhappy (no food), curious (arriving), a couple
// of each, registered as "Emojis/<name>".
const std::vector<Picture>& HappyFacePictures();
const std::vector<Picture>& UnhappyFacePictures();
const std::vector<Picture>& CuriousFacePictures();

// Builds the bubble under the visitor and returns its player, wired to all of it.
VisitorEmojiPlayer* BuildVisitorBubble(Scene& scene, GameObject* visitor);

}  // namespace lumora
