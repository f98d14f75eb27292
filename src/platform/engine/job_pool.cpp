#include "platform/engine/job_pool.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace lumora {

namespace {

// How long a thread keeps looking before it sleeps: a frame fans out several times in a row,
// and waking a sleeping thread costs more than the small pieces in between.
constexpr std::chrono::microseconds SPIN_FOR{60};

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// Spins until done() or the spin time has passed; true when done() came first.
template <class Done>
bool SpinUntil(const Done& done) {
  auto until = std::chrono::steady_clock::now() + SPIN_FOR;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (done()) return true;
      Pause();
    }
    if (std::chrono::steady_clock::now() >= until) return done();
  }
}

}  // namespace

JobPool::JobPool(unsigned workers) {
  threads_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Loop(); });
}

JobPool::~JobPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    open_.store(true, std::memory_order_release);
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

unsigned JobPool::DefaultWorkers() {
  if (const char* env = std::getenv("LUMORA_JOB_THREADS")) {
    char* end = nullptr;
    long n = std::strtol(env, &end, 10);
    if (end != env && *end == '\0' && n >= 0 && n <= 64) return static_cast<unsigned>(n);
  }
  unsigned hw = std::thread::hardware_concurrency();
  return hw <= 2 ? 0u : std::min(hw - 2, 3u);
}

bool JobPool::RunOnePiece(std::unique_lock<std::mutex>& lock) {
  if (!body_ || next_ >= count_) return false;
  size_t begin = next_;
  size_t end = std::min(count_, begin + grain_);
  next_ = end;
  if (next_ >= count_) open_.store(false, std::memory_order_relaxed);
  running_.fetch_add(1, std::memory_order_relaxed);
  const auto* body = body_;
  lock.unlock();
  (*body)(begin, end);
  lock.lock();
  if (running_.fetch_sub(1, std::memory_order_release) == 1 && next_ >= count_) done_.notify_all();
  return true;
}

void JobPool::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    while (RunOnePiece(lock)) {
    }
    if (stopping_) return;
    // Look for the next fan-out a little while before going to sleep; what is seen here is
    // checked again under the lock.
    lock.unlock();
    SpinUntil([this] { return open_.load(std::memory_order_acquire); });
    lock.lock();
    wake_.wait(lock, [this] { return stopping_ || (body_ && next_ < count_); });
  }
}

void JobPool::ParallelFor(size_t count, size_t grain, const std::function<void(size_t, size_t)>& body) {
  if (count == 0) return;
  grain = std::max<size_t>(grain, 1);
  if (threads_.empty() || count <= grain) {
    body(0, count);
    return;
  }
  std::unique_lock lock(mutex_);
  body_ = &body;
  count_ = count;
  grain_ = grain;
  next_ = 0;
  open_.store(true, std::memory_order_release);
  wake_.notify_all();
  while (RunOnePiece(lock)) {
  }
  // The last pieces are on other threads: wait for them, spinning first, as they are short.
  if (running_.load(std::memory_order_acquire) != 0) {
    lock.unlock();
    SpinUntil([this] { return running_.load(std::memory_order_acquire) == 0; });
    lock.lock();
    done_.wait(lock, [this] { return running_.load(std::memory_order_acquire) == 0 && next_ >= count_; });
  }
  body_ = nullptr;
  count_ = next_ = 0;
}

}  // namespace lumora
