#pragma once
// A few worker threads the frame fans work out to: pose sampling, separate crowds, start-up
// builds. The caller's thread takes part and the call returns when every piece is done, so
// the frame's order holds around it. Pieces must write only their own data (their own slot
// of an output vector, their own object): the result is the same whichever thread ran what.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumora {

class JobPool {
 public:
  // workers: threads besides the caller's; 0 runs everything on the caller's thread.
  explicit JobPool(unsigned workers);
  ~JobPool();
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  // The worker count for this machine: up to three, one core left to the rest of the process
  // (the renderer's own threads, the walkable-mesh worker). LUMORA_JOB_THREADS overrides it.
  static unsigned DefaultWorkers();
  unsigned workers() const { return static_cast<unsigned>(threads_.size()); }

  // Calls body(begin, end) over [0, count) in pieces of about `grain` items, spread over the
  // workers and the caller; returns when all are done. Small counts run inline. Not reentrant:
  // a body must not call ParallelFor on the same pool.
  void ParallelFor(size_t count, size_t grain, const std::function<void(size_t, size_t)>& body);

 private:
  void Loop();
  bool RunOnePiece(std::unique_lock<std::mutex>& lock);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(size_t, size_t)>* body_ = nullptr;
  size_t count_ = 0, grain_ = 1, next_ = 0;
  // Changed under the mutex; read without it only to spin on.
  std::atomic<size_t> running_{0};
  std::atomic<bool> open_{false};  // pieces are left to hand out (or the pool is stopping)
  bool stopping_ = false;
};

}  // namespace lumora
