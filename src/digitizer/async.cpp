/*
 * Chooses one of two serial drivers at construction; the BIOS driver alone is given a report
 * function, which looks up the error routine afresh at each fault.
 */
#include "digitizer/async.h"

#include "digitizer/bios_driver.h"
#include "digitizer/setting.h"
#include "digitizer/uart_driver.h"

namespace kv {
namespace {

constexpr ErrorCode kSerialErrorCode{-1};

BiosDriver::Report ReportThrough(const KeySourceHook& key_source, Console& console) {
  // Both captures are references, so the hook and the console must outlive the driver that stores
  // this function.
  return [&key_source, &console](std::string_view message) {
    if (ErrorReporter* errors = key_source.Reports().errors)
      return errors->ErrorBox(message, Severity::Fatal, kSerialErrorCode);
    console.WriteLn(message);
    throw Halt{0};
  };
}

std::unique_ptr<SerialDriver> InitAsync(Machine& machine, Config& config, BiosDriver::Report report) {
  if (TextSetting(config, "DGBIOS") == "YES")
    return std::make_unique<BiosDriver>(machine.serial, machine.events, std::move(report));
  return std::make_unique<UartDriver>(machine.serial, machine.events);
}

}  // namespace

Async::Async(Machine& machine, Config& config, Console& console, const KeySourceHook& key_source)
    : driver_(InitAsync(machine, config, ReportThrough(key_source, console))) {}

}  // namespace kv
