#include "platform/clock.h"

#include <time.h>

#include <ctime>

namespace kv {

DateTime HostClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_wday + 1,    local.tm_hour,    local.tm_min};
}

std::chrono::steady_clock::time_point CoarseNow() {
  timespec now{};
  // Both count from the same start, so the two can be compared.
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) return std::chrono::steady_clock::now();
  return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                               std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace kv
