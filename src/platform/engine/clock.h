#pragma once
// The only reader of wall time. "Now" is the local date-time as 100-ns ticks since
// 0001-01-01 00:00 (the stored dates' format). Tests fix it; --clock-offset shifts it.
#include <cstdint>
#include <optional>
#include <string>

namespace lumora {

class Clock {
 public:
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

  static int64_t NowTicks();
  static void SetOffsetSeconds(double seconds);
  static void SetFixedTicks(std::optional<int64_t> ticks);  // tests
  static void AdvanceFixedSeconds(double seconds);          // tests
  static void Reset();

  // Local ticks for a Unix time in seconds (using the local UTC offset at that moment).
  static int64_t LocalTicksFromUnix(double unixSeconds);
  // "YYYY-MM-DD HH:MM:SS.mmm" for local ticks.
  static std::string Format(int64_t ticks);
};

}  // namespace lumora
