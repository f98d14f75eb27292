/*
 * Swaps what the bubble over a visitor shows, a random face or a cash amount, and replays its
 * animation each time. PlayEmoji and PlayCashFx share the one bubble, so each hides the other's
 * elements before playing; parts left unset are skipped.
 */
#include "visitors/visitor_emoji_player.h"

#include <string>

#include <fmt/format.h>

#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace lumora {

namespace {

template <class T>
void Show(const Ref<T>& element, bool shown) {
  if (element) element->gameObject()->SetActive(shown);
}

}  // namespace

void VisitorEmojiPlayer::PlayEmoji(EmojiType type) {
  Show(cashImage, false);
  Show(cashText, false);
  Show(emojiImage, true);
  if (bubbleAnimation) {
    // Stopped and rewound first, so a bubble still in mid-animation starts again from its
    // beginning.
    bubbleAnimation->Stop();
    bubbleAnimation->Rewind();
  }
  const std::vector<Picture>& faces = type == EmojiType::GOOD  ? GoodEmojis
                                      : type == EmojiType::BAD ? BadEmojis
                                                               : LookAtEmojis;
  // An empty list leaves the previous picture in place, though the bubble still plays.
  if (emojiImage && !faces.empty())
    emojiImage->picture = faces[static_cast<size_t>(Random::Range(0, static_cast<int>(faces.size())))];
  if (bubbleAnimation) bubbleAnimation->Play();
}

void VisitorEmojiPlayer::PlayCashFx(int ammount) {
  if (cashText) cashText->text = FormatCash(ammount);
  Show(cashText, true);
  Show(cashImage, true);
  Show(emojiImage, false);
  if (bubbleAnimation) {
    bubbleAnimation->Stop();
    bubbleAnimation->Rewind();
    bubbleAnimation->Play();
  }
}

// The thresholds are inclusive the other way round from the counter's: 1000 is still written
// in full and 1000000 still in thousands ("+1000", "+1000k").
std::string VisitorEmojiPlayer::FormatCash(int ammount) {
  // 1000001 is the first amount written in millions, 1001 the first in thousands.
  if (ammount > 1000000) return fmt::format("+{}", UIManager::FormatGoldString(ammount, 1000000, "M"));
  if (ammount <= 1000) return fmt::format("+{}", ammount);
  return fmt::format("+{}", UIManager::FormatGoldString(ammount, 1000, "k"));
}

}  // namespace lumora
