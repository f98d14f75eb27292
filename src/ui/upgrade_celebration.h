#pragma once
// A bought upgrade's small celebration on top of its "Upgrade" sound and tap (which the upgrade
// ladder and the pen play): a pop of the number it changed and, when gold was paid, coins
// leaving the gold counter for the button that bought it.
namespace lumora {

class Button;
class Text;

inline constexpr float UPGRADE_POP_SCALE = 1.35f;
inline constexpr float UPGRADE_POP_SECONDS = 0.3f;
inline constexpr int UPGRADE_COINS = 6;

// Each may be missing; goldSpent <= 0 flies no coins.
void CelebrateUpgrade(Text* changed, Button* boughtWith, int goldSpent);

}  // namespace lumora
