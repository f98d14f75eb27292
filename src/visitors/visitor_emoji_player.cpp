#include "visitors/visitor_emoji_player.h"

namespace lumora {

void VisitorEmojiPlayer::PlayEmoji(EmojiType) {}
void VisitorEmojiPlayer::PlayCashFx(int) {}
std::string VisitorEmojiPlayer::FormatCash(int) { return {}; }

}  // namespace lumora
