// The report exit guard.
#pragma once

#include "screen/safe_print.h"

namespace kv {

// Owns a report that is finished properly, its last page ejected, however the program ends.
class ReportGuard {
 public:
  explicit ReportGuard(SafePrint& printing) : report_(printing) {}
  ~ReportGuard();
  ReportGuard(const ReportGuard&) = delete;
  ReportGuard& operator=(const ReportGuard&) = delete;

  SafePrintObj& Report() { return report_; }

 private:
  SafePrintObj report_;
};

}  // namespace kv
