#include "platform/engine/job_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <vector>

namespace lumora {
namespace {

// Every item is handed out exactly once, for counts below, at and above the piece size, with
// and without workers, and the pool can be used again at once.
TEST(JobPoolTest, EveryItemRunsExactlyOnceWhateverTheCountAndWorkers) {
  for (unsigned workers : {0u, 1u, 3u}) {
    JobPool pool(workers);
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{1000}}) {
      std::vector<int> hits(count, 0);
      pool.ParallelFor(count, 8, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) ++hits[i];
      });
      for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(hits[i], 1) << "item " << i << " of " << count << ", " << workers << " workers";
    }
  }
}

// The call returns only when every piece is done, and many calls in a row (one a frame) all
// finish with the right sum.
TEST(JobPoolTest, EachCallReturnsOnlyWhenAllItsPiecesAreDone) {
  JobPool pool(3);
  for (int round = 0; round < 200; ++round) {
    std::vector<long> part(64, 0);
    pool.ParallelFor(part.size(), 1, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) part[i] = static_cast<long>(i) + round;
    });
    long sum = std::accumulate(part.begin(), part.end(), 0L);
    ASSERT_EQ(sum, 63L * 64 / 2 + 64L * round) << "round " << round;
  }
}

}  // namespace
}  // namespace lumora
