#include "screen/report_guard.h"

#include <exception>

#include "kit/run_on_console.h"
#include "platform/stop.h"

namespace kv {

ReportGuard::~ReportGuard() noexcept(false) {
  if (!report_.IsOpen()) return;
  const DeferStop deferred;
  try {
    static_cast<void>(CatchRunError([this] {
      report_.P_ClearSuppress();
      report_.P_EndPage();
      report_.P_Close();
    }));
  } catch (const std::exception&) {
    throw;  // a fault in the code, which only a build that aborts on one lets get this far
  } catch (...) {
    // The user chose to quit at a printer warning, or could not be asked. The program is ending anyway.
  }
}

}  // namespace kv
