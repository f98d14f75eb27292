/*
 * Gives the current local time as ticks, from the system clock plus an offset or from a fixed
 * value while one is set, and formats ticks as text. Both settings are shared by all callers until
 * Reset.
 */
#include "platform/engine/clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace lumora {
namespace {
double offsetSeconds = 0;
std::optional<int64_t> fixedTicks;
}  // namespace

int64_t Clock::LocalTicksFromUnix(double unixSeconds) {
  // Floor picks the second that holds the moment even before 1970: -0.5 gives -1, not 0. The
  // fraction survives, as the sum below starts from unixSeconds.
  std::time_t whole = static_cast<std::time_t>(std::floor(unixSeconds));
  std::tm local{};
  localtime_r(&whole, &local);
  double localSeconds = unixSeconds + static_cast<double>(local.tm_gmtoff);
  return UNIX_EPOCH_TICKS + static_cast<int64_t>(std::llround(localSeconds * TICKS_PER_SECOND));
}

int64_t Clock::NowTicks() {
  if (fixedTicks) return *fixedTicks;
  auto since = std::chrono::system_clock::now().time_since_epoch();
  double unixSeconds = std::chrono::duration<double>(since).count() + offsetSeconds;
  return LocalTicksFromUnix(unixSeconds);
}

void Clock::SetOffsetSeconds(double seconds) { offsetSeconds = seconds; }
void Clock::SetFixedTicks(std::optional<int64_t> ticks) { fixedTicks = ticks; }
void Clock::AdvanceFixedSeconds(double seconds) {
  // Does nothing while no fixed time is set.
  if (fixedTicks) *fixedTicks += static_cast<int64_t>(std::llround(seconds * TICKS_PER_SECOND));
}
void Clock::Reset() {
  offsetSeconds = 0;
  fixedTicks.reset();
}

std::string Clock::Format(int64_t ticks) {
  // Days from civil (Howard Hinnant's algorithm), counted from 0001-01-01.
  int64_t totalMs = ticks / 10'000;
  int64_t days = totalMs / 86'400'000;
  int64_t msOfDay = totalMs % 86'400'000;
  // The net shift is 306 days, because the algorithm's years begin in March, with the leap day
  // last. Tick 0 gives z = 306, doy 306, mp 10, so day 1 of month 1; the step for m <= 2 then
  // turns year 0 into 1.
  int64_t z = days - 719'162 + 719'468;  // to days since 1970-01-01, then the algorithm's era base
  int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  int64_t doe = z - era * 146'097;
  int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", y, m, d, msOfDay / 3'600'000, msOfDay / 60'000 % 60,
                     msOfDay / 1000 % 60, msOfDay % 1000);
}

}  // namespace lumora
