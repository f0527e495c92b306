// The digitizer's keys in the configuration file. A file that cannot be loaded has none of them.
#pragma once

#include <string>
#include <string_view>

#include "common/config.h"

namespace kv {

// In upper case; empty for a key that is absent.
std::string TextSetting(Config& config, std::string_view key);

// The fallback stands for a value that is absent or is no 16-bit integer.
int IntSetting(Config& config, std::string_view key, int fallback);

}  // namespace kv
