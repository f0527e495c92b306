#include "platform/clock.h"

#include <ctime>

namespace kv {

DateTime HostClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_wday + 1,    local.tm_hour,    local.tm_min};
}

}  // namespace kv
