/*
 * Runs coroutines as slots, each holding a root frame and the leaf, the innermost frame to resume.
 * Start runs a routine to its first wait, then ResumeTimed and ResumeEndOfFrame compare the slot's
 * wait with the runner's clocks and frame, and Sweep frees what is done or stopped. An error
 * travels up through awaiting parents to the slot, then to the runner, which rethrows it once the
 * pass is over.
 */
#include "platform/engine/routine.h"

#include <algorithm>

namespace lumora {

// Time comparisons allow for the sum of many 1/60 s steps falling a hair short.
static constexpr double kTimeEpsilon = 1e-7;

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  RoutineSlot& slot = *p.slot;
  if (p.parent) {
    // Back into the awaiting routine, in the same slot; its co_await rethrows any error.
    slot.leaf = Routine::Handle::from_address(p.parent.address());
    slot.wait = RoutineWait::Now;
    // Returning the handle transfers control without nesting a resume call, so long chains of
    // awaits do not grow the stack.
    return p.parent;
  }
  // Only a root gets here, having no parent; its slot stays until Sweep.
  slot.done = true;
  slot.error = p.error;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // The child shares the parent's slot, so its waits and a stop act on the whole chain.
  child.slot = parent.promise().slot;
  child.parent = parent;
  child.slot->leaf = handle_;
  return handle_;
}

RoutineRunner::~RoutineRunner() {
  for (auto& s : slots_) s->stopped = true;
  Sweep();
}

RoutineId RoutineRunner::Start(const void* owner, Routine routine) {
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = nextId_++;
  slot->owner = owner;
  slot->runner = this;
  // Taking the handle leaves the Routine empty, so its destructor does not destroy the frame the
  // slot now owns.
  slot->root = slot->leaf = std::exchange(routine.handle_, {});
  slot->root.promise().slot = slot.get();
  RoutineSlot& s = *slot;
  byOwner_[owner].push_back(&s);
  slots_.push_back(std::move(slot));
  // The slot is listed first, so the body can already stop its own owner's routines.
  Resume(s);  // up to the first wait, now
  RethrowFirstError();
  return {s.id};
}

RoutineSlot* RoutineRunner::Find(RoutineId id) const {
  auto at = std::lower_bound(slots_.begin(), slots_.end(), id.value,
                             [](const std::unique_ptr<RoutineSlot>& s, uint64_t v) { return s->id < v; });
  return at != slots_.end() && (*at)->id == id.value ? at->get() : nullptr;
}

void RoutineRunner::Stop(RoutineId id) {
  if (RoutineSlot* s = Find(id)) s->stopped = true;
}

void RoutineRunner::StopAll(const void* owner) {
  if (auto mine = byOwner_.find(owner); mine != byOwner_.end())
    for (RoutineSlot* s : mine->second) s->stopped = true;
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  RoutineSlot* s = Find(id);
  return s && !s->done && !s->stopped;
}

size_t RoutineRunner::RunningCount(const void* owner) const {
  auto mine = byOwner_.find(owner);
  if (mine == byOwner_.end()) return 0;
  return static_cast<size_t>(
      std::count_if(mine->second.begin(), mine->second.end(), [](RoutineSlot* s) { return !s->done && !s->stopped; }));
}

void RoutineRunner::ResumeTimed() {
  // Routines started during this pass wait for the next one.
  for (size_t i = 0, n = slots_.size(); i < n; ++i) {
    // Slots are held by pointer, so this reference survives a resumed routine starting others and
    // growing slots_.
    RoutineSlot& s = *slots_[i];
    if (s.done || s.stopped || s.wait == RoutineWait::EndOfFrame) continue;
    if (frame <= s.suspendedFrame) continue;
    bool ready = false;
    switch (s.wait) {
      case RoutineWait::Now:
      case RoutineWait::NextFrame: ready = true; break;
      // A wait of 1 s begun at 2.0 is ready at 2.99999995.
      case RoutineWait::Seconds: ready = time + kTimeEpsilon >= s.until; break;
      case RoutineWait::Realtime: ready = realtime + kTimeEpsilon >= s.until; break;
      case RoutineWait::Until: ready = s.predicate(); break;
      case RoutineWait::EndOfFrame: break;
    }
    if (ready) Resume(s);
  }
  RethrowFirstError();
}

void RoutineRunner::ResumeEndOfFrame() {
  inEndOfFrame = true;
  for (size_t i = 0, n = slots_.size(); i < n; ++i) {
    RoutineSlot& s = *slots_[i];
    if (s.done || s.stopped || s.wait != RoutineWait::EndOfFrame) continue;
    // A wait begun in this phase on frame 10 asks for frame 11 and is passed over until then.
    if (frame >= s.endOfFrame) Resume(s);
  }
  inEndOfFrame = false;
  RethrowFirstError();
}

void RoutineRunner::Sweep() {
  std::erase_if(slots_, [this](const std::unique_ptr<RoutineSlot>& s) {
    if (!s->done && !s->stopped) return false;
    auto mine = byOwner_.find(s->owner);
    // The owner's list holds raw pointers, so the slot leaves it before being freed.
    std::erase(mine->second, s.get());
    if (mine->second.empty()) byOwner_.erase(mine);
    s->root.destroy();  // the whole chain: each frame owns the child it awaits
    return true;
  });
}

void RoutineRunner::Resume(RoutineSlot& s) {
  // Cleared before resuming, since the body sets its next wait while it runs.
  s.wait = RoutineWait::Now;
  s.predicate = nullptr;
  s.leaf.resume();
  // Only the first error of a pass is kept; the remaining routines still run.
  if (s.done && s.error && !firstError_) firstError_ = std::exchange(s.error, nullptr);
}

void RoutineRunner::RethrowFirstError() {
  // A routine that throws is a defect of our own code: it surfaces at the frame loop.
  if (firstError_) std::rethrow_exception(std::exchange(firstError_, nullptr));
}

}  // namespace lumora
