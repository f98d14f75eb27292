#pragma once
// Timed routines: C++20 coroutines that belong to a component and read straight down.
//
//   Routine Enclos::FeedingRoutine() {
//     for (;;) { co_await WaitForSeconds(60); ... }
//   }
//   StartRoutine(FeedingRoutine());
//
// Rules: StartRoutine runs the body at once up to its first wait. A routine never resumes in
// the frame it suspended in, except EndOfFrame, which resumes at that frame's end. Stopping
// only marks a routine; its frames are destroyed at the sweep at the end of the frame, never
// while it is on the stack, so a routine may stop itself or deactivate its own object.
// Routines are member functions taking their arguments by value; a capturing lambda is never
// itself a coroutine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumora {

struct RoutineSlot;
class RoutineRunner;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineSlot* slot = nullptr;
    std::coroutine_handle<> parent;  // set while awaited by another routine
    std::exception_ptr error;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();  // a parent's frame owns the child it awaits
  }

  // Awaiting another routine runs it inside the same slot; the parent resumes when it ends.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  friend class RoutineRunner;
  Handle handle_;
};

// Identifies a started routine for StopRoutine; empty when the start was refused.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

enum class RoutineWait { Now, Seconds, Realtime, NextFrame, EndOfFrame, Until };

struct RoutineSlot {
  uint64_t id = 0;
  const void* owner = nullptr;
  RoutineRunner* runner = nullptr;
  Routine::Handle root, leaf;
  RoutineWait wait = RoutineWait::Now;
  double until = 0;
  uint64_t suspendedFrame = 0;
  uint64_t endOfFrame = 0;
  std::function<bool()> predicate;
  bool done = false;
  bool stopped = false;
  std::exception_ptr error;
};

// Runs every routine of one engine. The engine feeds it the clocks and calls the three phases.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  RoutineId Start(const void* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const void* owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningCount(const void* owner) const;
  size_t SlotCount() const { return slots_.size(); }

  // Frame phases: timed and conditional waits, end-of-frame waits, the sweep of stopped ones.
  void ResumeTimed();
  void ResumeEndOfFrame();
  void Sweep();

  double time = 0;      // scaled game time
  double realtime = 0;  // unscaled time
  uint64_t frame = 0;
  bool inEndOfFrame = false;

 private:
  void Resume(RoutineSlot& slot);
  void RethrowFirstError();
  RoutineSlot* Find(RoutineId id) const;

  // In the order started, which is the order of resumption; ids grow with it, so a routine is
  // found by its id with a binary search, and an owner's routines through the owner's list.
  std::vector<std::unique_ptr<RoutineSlot>> slots_;
  std::unordered_map<const void*, std::vector<RoutineSlot*>> byOwner_;
  uint64_t nextId_ = 1;
  std::exception_ptr firstError_;
};

// ---- awaitables -------------------------------------------------------------------------

namespace detail {
inline RoutineSlot& SuspendIn(Routine::Handle h, RoutineWait wait) {
  RoutineSlot& s = *h.promise().slot;
  s.leaf = h;
  s.wait = wait;
  s.suspendedFrame = s.runner->frame;
  return s;
}
}  // namespace detail

struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    RoutineSlot& s = detail::SuspendIn(h, RoutineWait::Seconds);
    s.until = s.runner->time + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    RoutineSlot& s = detail::SuspendIn(h, RoutineWait::Realtime);
    s.until = s.runner->realtime + seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendIn(h, RoutineWait::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    RoutineSlot& s = detail::SuspendIn(h, RoutineWait::EndOfFrame);
    // Waiting for the end of the frame from the end of the frame means the next one.
    s.endOfFrame = s.runner->frame + (s.runner->inEndOfFrame ? 1 : 0);
  }
  void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise tests it once per frame.
// GCC 12 destroys a temporary lambda inside a co_await expression twice, so an inline
// predicate may capture only trivially destructible values (this, Refs, numbers); a lambda
// holding more is named first: `auto done = [list] {...}; co_await WaitUntil(done);`.
struct WaitUntil {
  std::function<bool()> predicate;
  template <class F>
  explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "WaitUntil: an inline predicate may capture only this, Refs and plain values; name the lambda first");
  }
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    RoutineSlot& s = detail::SuspendIn(h, RoutineWait::Until);
    s.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace lumora
