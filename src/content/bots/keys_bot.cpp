/*
 * Plays three keys in turn and judges the run by the Up arrow: the gold around G is reported
 * without deciding anything, and Escape has no check after it.
 */
#include "content/bots/keys_bot.h"

#include <fmt/format.h>

#include "core/inventory_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "player/player_manager.h"

namespace lumora {

Routine KeysBot::Run() {
  co_await Await(ZooReady, READY_SECONDS);
  if (timedOut_) co_return Finish(false, "the zoo was not ready in time");
  Input& input = Engine::Current().input();

  int gold = Carried(ResourceType::GOLD);
  input.PressKey(Key::G);
  // A condition that stays false makes Await a plain pause; the timedOut_ it leaves means nothing
  // here.
  co_await Await([] { return false; }, 0.2);
  Say(fmt::format("gold {} before G, {} after (debug keys {})", gold, Carried(ResourceType::GOLD),
                  input.debugKeys() ? "on" : "off"));

  auto* keeper = FindObjectOfType<PlayerManager>();
  if (!keeper) co_return Finish(false, "no keeper");
  Ref<PlayerManager> held = keeper;
  glm::vec3 from = keeper->transform().position();
  input.QueueKey(Key::Up, true);
  co_await Await([] { return false; }, HOLD_SECONDS);
  // Released before the checks below can return, so the key is not left down.
  input.QueueKey(Key::Up, false);
  co_await Await([] { return false; }, 0.2);
  if (!held) co_return Finish(false, "the keeper is gone");
  glm::vec3 walked = held->transform().position() - from;
  Say(fmt::format("Up held {:.1f} s: walked {:.2f} forward, {:.2f} sideways", HOLD_SECONDS, walked.z, walked.x));

  input.PressKey(Key::Escape);  // nothing is open: nothing happens
  co_await Await([] { return false; }, 0.2);
  // Forward is +z: one unit walked is enough, and sideways drift does not count.
  if (walked.z < 1.0f) co_return Finish(false, "the Up arrow did not walk the keeper forward");
  Finish(true, "the keys played");
}

}  // namespace lumora
