/*
 * Flies coin images between screen points and reports those that reach the counter. Start and
 * Spend both go through Launch, which finds or creates the effect object and queues coins there
 * with their delay as a negative age. Update then ages the coins on unscaled time, moves or
 * removes them, and fires onCoinLanded. The effect and target are shared statics, cleared together
 * by ResetStatics.
 */
#include "platform/outside/coin_fly.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/shared_state.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/rect_transform.h"

namespace lumora {
namespace {

Ref<CoinFly>& EffectRef() {
  static Ref<CoinFly> effect;
  return effect;
}

Ref<RectTransform>& TargetRef() {
  static Ref<RectTransform> target;
  return target;
}

glm::vec2 Bezier(glm::vec2 a, glm::vec2 b, glm::vec2 c, float t) {
  float u = 1.0f - t;
  return u * u * a + 2.0f * u * t * b + t * t * c;
}

}  // namespace

Event<> CoinFly::onCoinLanded;
[[maybe_unused]] const bool coinFlyResets = SharedState::Register(&CoinFly::ResetStatics);

void CoinFly::ResetStatics() {
  onCoinLanded.RemoveAll();
  EffectRef().Reset();
  TargetRef().Reset();
}

void CoinFly::SetTarget(RectTransform* target) { TargetRef() = target; }

glm::vec2 CoinFly::TargetScreenPoint() {
  // A missing or inactive target falls through to the fixed point; a rect at (100, 900) sized 200
  // by 50 with pivot (0.5, 0.5) gives (200, 925).
  if (RectTransform* t = TargetRef().Get(); t && t->gameObject()->activeInHierarchy()) {
    glm::vec4 r = t->ScreenRect();
    return {r.x + r.z * t->pivot.x, r.y + r.w * t->pivot.y};
  }
  glm::vec2 viewport = Camera::ViewportSize();
  return {viewport.x * 0.15f, viewport.y * 0.95f};
}

CoinFly* CoinFly::Effect() {
  if (CoinFly* e = EffectRef().Get()) return e;
  if (!Engine::HasCurrent()) return nullptr;
  Scene* scene = Engine::Current().scenes().GetActiveScene();
  if (!scene) return nullptr;
  GameObject* root = scene->Create("CoinFly");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = SORTING_ORDER;
  auto* effect = root->AddComponent<CoinFly>();
  EffectRef() = effect;
  return effect;
}

int CoinFly::flyingCount() {
  CoinFly* e = EffectRef().Get();
  return e ? static_cast<int>(e->coins_.size()) : 0;
}

void CoinFly::Start(glm::vec2 screenFrom, int coins) { Launch(screenFrom, coins, true, glm::vec2(0.0f)); }

void CoinFly::Spend(glm::vec2 screenTo, int coins) { Launch(TargetScreenPoint(), coins, false, screenTo); }

void CoinFly::Launch(glm::vec2 screenFrom, int coins, bool toCounter, glm::vec2 screenTo) {
  if (coins <= 0) return;
  CoinFly* effect = Effect();
  if (!effect) return;
  Picture picture = PicturePainter::IconPicture(PicturePainter::Icon::Coin);
  int count = std::min(coins, MAX_COINS);
  float scale = Canvas::ScaleFactor();
  // The golden angle, about 2.4 radians or 137.5 degrees, keeps successive coins from bursting in
  // the same direction.
  const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
  // Coins already waiting keep their turn; the new ones queue behind them.
  float queued = 0.0f;
  for (const Coin& c : effect->coins_) queued = std::max(queued, -c.age);
  for (int i = 0; i < count; ++i) {
    GameObject* o = effect->gameObject()->scene()->Create("Coin", effect->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, glm::vec2(COIN_SIZE), {0.0f, 0.0f});
    auto* image = o->AddComponent<Image>(picture);
    image->raycastTarget = false;
    o->transform.SetPosition(glm::vec3(screenFrom, 0.0f));
    float angle = golden * static_cast<float>(i);
    float reach = (40.0f + 12.0f * static_cast<float>(i % 4)) * scale;
    Coin coin;
    coin.object = o;
    coin.toCounter = toCounter;
    coin.to = screenTo;
    coin.from = screenFrom;
    coin.burst = screenFrom + glm::vec2(std::cos(angle), std::sin(angle)) * reach;
    // The negative age is the wait: with nothing queued, the fifteenth coin starts at -0.70 and
    // lands about 1.3 seconds later.
    coin.age = -(queued + STAGGER_SECONDS * static_cast<float>(i));
    effect->coins_.push_back(coin);
  }
}

void CoinFly::Update() {
  float dt = Time::unscaledDeltaTime();
  const glm::vec2 counter = TargetScreenPoint();
  int landed = 0;
  std::erase_if(coins_, [&](Coin& c) {
    GameObject* o = c.object.Get();
    if (!o) return true;
    c.age += dt;
    if (c.age >= FLIGHT_SECONDS) {
      Destroy(o);
      if (c.toCounter) ++landed;
      return true;
    }
    const glm::vec2 to = c.toCounter ? counter : c.to;
    float t = std::clamp(c.age / FLIGHT_SECONDS, 0.0f, 1.0f);
    // Out to the burst point, then an arc that bends away from the straight line.
    glm::vec2 mid = (c.burst + to) * 0.5f;
    glm::vec2 along = to - c.burst;
    // Perpendicular to the path and a quarter of its length; the curve's middle is pulled out by
    // half of that, so a path of 400 pixels bows by 50.
    glm::vec2 bend = glm::vec2(-along.y, along.x) * 0.25f;
    float eased = t * t * (3.0f - 2.0f * t);
    // At t = 0.2 the eased value is 0.04 * 2.6 = 0.104, so the subtraction and division start the
    // arc at 0 where the burst ends and finish it at 1.
    glm::vec2 p =
        t < 0.2f ? glm::mix(c.from, c.burst, t / 0.2f) : Bezier(c.burst, mid + bend, to, (eased - 0.104f) / 0.896f);
    o->transform.SetPosition(glm::vec3(p, 0.0f));
    // A waiting coin has t clamped to 0 and sits at its start point, so scale 0 hides it until its
    // turn.
    float s = c.age < 0.0f ? 0.0f : 1.0f - 0.35f * t;
    o->transform.localScale = glm::vec3(s, s, 1.0f);
    return false;
  });
  // Fired after erase_if is done, so a listener that launches more coins does not grow coins_ in
  // the middle of the pass.
  for (int i = 0; i < landed; ++i) onCoinLanded.Fire();
}

}  // namespace lumora
