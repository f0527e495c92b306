/*
 * Fetches settings so that a failed lookup reads as empty text, which IntSetting, like other text
 * that is no number, replaces with the fallback.
 */
#include "digitizer/setting.h"

#include "kit/strings.h"

namespace kv {

std::string TextSetting(Config& config, std::string_view key) {
  const Result<std::string> value = config.GetValue(key);
  return value ? *value : "";
}

int IntSetting(Config& config, std::string_view key, int fallback) {
  return ParseInt16(TextSetting(config, key)).value_or(fallback);
}

}  // namespace kv
