/*
 * Passes a component's enabling and routine calls on to its scene and to the engine's routine
 * runner.
 */
#include "platform/engine/component.h"

#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace lumora {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The scene hears of the change even while it is building, but Reconcile is skipped then.
  // enabled_ is set before both calls.
  if (gameObject_) gameObject_->scene()->ActivityChanged(gameObject_);
  if (gameObject_ && !gameObject_->scene()->building()) gameObject_->scene()->Reconcile(gameObject_);
}

RoutineId Component::StartRoutine(Routine routine) {
  // enabled_ is not checked, so a disabled component on an active object can still start routines.
  // The log key holds the object's name, so the refusal is said once per name.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
    LogOnce(
        fmt::format("routine-inactive:{}", gameObject_ ? gameObject_->name : "?"),
        fmt::format("a routine cannot start on '{}': its object is not active", gameObject_ ? gameObject_->name : "?"));
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  // An empty id, as a refused StartRoutine returns, is ignored.
  if (id) Engine::Current().routines().Stop(id);
}

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(this); }

bool Component::IsRoutineRunning(RoutineId id) const { return Engine::Current().routines().IsRunning(id); }

}  // namespace lumora
