#include "platform/engine/job_pool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace lumora {

JobPool::JobPool(unsigned workers) {
  threads_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Loop(); });
}

JobPool::~JobPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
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
  ++running_;
  const auto* body = body_;
  lock.unlock();
  (*body)(begin, end);
  lock.lock();
  if (--running_ == 0 && next_ >= count_) done_.notify_all();
  return true;
}

void JobPool::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (body_ && next_ < count_); });
    if (stopping_) return;
    while (RunOnePiece(lock)) {
    }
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
  wake_.notify_all();
  while (RunOnePiece(lock)) {
  }
  done_.wait(lock, [this] { return running_ == 0 && next_ >= count_; });
  body_ = nullptr;
  count_ = next_ = 0;
}

}  // namespace lumora
