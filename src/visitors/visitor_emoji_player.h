#pragma once
// The bubble over a visitor's head: a face picture (curious, happy or unhappy) or the cash it
// just paid, each popped in by the bubble's animation.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace lumora {

class Animation;
class Image;
class Text;

enum class EmojiType { GOOD = 0, BAD = 1, LOOKINGAT = 2 };

class VisitorEmojiPlayer : public Component {
 public:
  // Set in the scene.
  std::vector<Picture> GoodEmojis;
  std::vector<Picture> BadEmojis;
  std::vector<Picture> LookAtEmojis;
  Ref<Image> emojiImage;
  Ref<Text> cashText;
  Ref<Image> cashImage;
  Ref<Animation> bubbleAnimation;

  void PlayEmoji(EmojiType type);
  void PlayCashFx(int ammount);

  // "+250", "+1.5k", "+20k", "+2.5M".
  static std::string FormatCash(int ammount);
};

}  // namespace lumora
