#pragma once
// The coin-fly effect: coins burst from a screen point and fly on an arc to the gold counter,
// one after another, each landing after FLIGHT_SECONDS. The HUD sets the target (its gold
// counter) and listens to onCoinLanded to make the counter pop. The coins are interface
// elements on an overlay canvas of the active scene, so the effect keeps its state headless
// and ends with the scene.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;
class RectTransform;

class CoinFly : public Component {
 public:
  static constexpr float FLIGHT_SECONDS = 0.6f;
  static constexpr float STAGGER_SECONDS = 0.05f;
  static constexpr int MAX_COINS = 15;       // a big pile flies as this many coins
  static constexpr float COIN_SIZE = 84.0f;  // reference pixels
  static constexpr int SORTING_ORDER = 500;  // above the HUD's canvases

  // Flies min(coins, MAX_COINS) coins from screenFrom (screen pixels, origin bottom left).
  // Nothing for coins <= 0 or without an active scene.
  static void Start(glm::vec2 screenFrom, int coins);
  // Gold spent: min(coins, MAX_COINS) coins leave the gold counter and fly to screenTo, where
  // they vanish (no landing on the counter).
  static void Spend(glm::vec2 screenTo, int coins);
  // Where coins land: the element's screen point (its pivot). Without one, near the top left.
  static void SetTarget(RectTransform* target);
  static glm::vec2 TargetScreenPoint();
  // Fired once per coin as it lands.
  static Event<> onCoinLanded;
  // Coins started and not yet landed, in the active scene's effect.
  static int flyingCount();
  static void ResetStatics();

  void Update() override;

 private:
  static void Launch(glm::vec2 screenFrom, int coins, bool toCounter, glm::vec2 screenTo);
  struct Coin {
    Ref<GameObject> object;
    bool toCounter = true;  // else it flies to `to`
    glm::vec2 to{0.0f};
    glm::vec2 from{0.0f};
    glm::vec2 burst{0.0f};  // where the burst throws it before it heads for the target
    float age = 0.0f;       // negative while waiting for its turn
  };
  static CoinFly* Effect();
  std::vector<Coin> coins_;
};

}  // namespace lumora
