#include "screen/report_guard.h"

#include "platform/stop.h"

namespace kv {

ReportGuard::~ReportGuard() {
  if (!report_.IsOpen()) return;
  const DeferStop deferred;
  try {
    report_.P_ClearSuppress();
    report_.P_EndPage();
    report_.P_Close();
  } catch (...) {
    // The user chose to quit at a printer warning, or could not be asked. The program is ending anyway.
  }
}

}  // namespace kv
