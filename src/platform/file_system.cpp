/*
 * Tells a device from a file by the last part of a path alone.
 */
#include "platform/file_system.h"

#include "platform/code_page.h"

namespace kv {

std::optional<Device> DeviceNamed(std::string_view path) {
  // Dropped first, or the cut after the last separator would leave PRN: an empty name.
  if (path.ends_with(':')) path.remove_suffix(1);
  const std::string name = IntlUpcase(path.substr(path.find_last_of("\\/:") + 1));
  if (name == "PRN") return Device::Printer;
  if (name == "CON") return Device::Console;
  if (name == "NUL") return Device::Null;
  return std::nullopt;
}

}  // namespace kv
