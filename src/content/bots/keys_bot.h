#pragma once
// --bot keys: plays a few seconds by keyboard, as a player at a desk would. Once the zoo is
// ready it presses G (the debug gold: it acts only with --debug-keys, which this bot never turns
// on by itself), holds the Up arrow for a second and presses Escape. One line with the gold
// before and after G, one with how far and which way the keeper walked; it passes when the
// keeper walked forward.
#include "content/bots/feeding_bot.h"

namespace lumora {

class KeysBot : public FeedingBot {
 public:
  static constexpr double HOLD_SECONDS = 1.0;

 protected:
  Routine Run() override;
};

}  // namespace lumora
