/*
 * Draws the eye to a bought upgrade with a scale pop and a coin flight, each skipped when its
 * target is missing.
 */
#include "ui/upgrade_celebration.h"

#include "platform/animation/tween.h"
#include "platform/engine/game_object.h"
#include "platform/outside/coin_fly.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumora {

void CelebrateUpgrade(Text* changed, Button* boughtWith, int goldSpent) {
  if (changed) {
    GameObject* number = changed->gameObject();
    // An earlier pop still running would fight over the scale, so it ends first.
    Tween::KillAll(number);
    number->transform.localScale = glm::vec3(UPGRADE_POP_SCALE);
    Tween::Scale(number, glm::vec3(1.0f), UPGRADE_POP_SECONDS)->SetIgnoreTimeScale();
  }
  if (goldSpent > 0 && boughtWith)
    if (auto* rect = boughtWith->GetComponent<RectTransform>()) {
      // The coins aim at the button's centre: x 100 and width 80 give 140.
      glm::vec4 r = rect->ScreenRect();
      CoinFly::Spend({r.x + r.z * 0.5f, r.y + r.w * 0.5f}, UPGRADE_COINS);
    }
}

}  // namespace lumora
