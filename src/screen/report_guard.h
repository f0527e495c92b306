// The report exit guard.
#pragma once

#include "screen/safe_print.h"

namespace kv {

// Owns a report that is finished properly, its last page ejected, however the program ends. Trouble on the
// way ends the closing, but for a fault in the code where the build aborts on one: that goes on.
class ReportGuard {
 public:
  explicit ReportGuard(SafePrint& printing) : report_(printing) {}
  ~ReportGuard() noexcept(false);
  ReportGuard(const ReportGuard&) = delete;
  ReportGuard& operator=(const ReportGuard&) = delete;

  SafePrintObj& Report() { return report_; }

 private:
  SafePrintObj report_;
};

}  // namespace kv
