// The printed take-off: pages of lines under heads that name the assembly and the system data in force.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/sys_info.h"
#include "platform/clock.h"
#include "screen/safe_print.h"
#include "screen/shadow_screen.h"
#include "takeoff/date_man.h"
#include "takeoff/to_line.h"

namespace kv {

class TakeOffReport {
 public:
  struct Assembly {
    std::string id;
    std::string name;
    bool master = false;
  };

  TakeOffReport(SafePrint& printing, ShadowScreen& screen, const Clock& clock)
      : report_(printing), screen_(screen), clock_(clock) {}

  void TOReportStart(const SysInfoRec& sys, const Today& today);

  // The next line starts a page, under the name of this assembly.
  void ForceNewPage(const Assembly& assembly);

  void PrintTOLine(const TOLine& line);

  // Ejects the last page, if there is one. The next is page 1 again.
  void TOReportEject();
  void TOReportClose() { report_.P_Close(); }

 private:
  // A text, and the column that it starts in, counted from 1.
  struct PutAt {
    int column;
    std::string_view text;
  };

  void PrintHeadFor(const SysArea& area);
  void FullHead(const SysArea& area);
  void PageHead();
  void EstimatorHead(const SysArea& area);
  void BlankLines(int count);
  void PrintHeadLine(std::initializer_list<PutAt> pieces);

  SafePrintObj report_;
  ShadowScreen& screen_;
  const Clock& clock_;
  std::string bid_title_;
  Today today_;
  Assembly assembly_;
  std::optional<SysArea> headed_;  // what the heads above the next line say
  int page_ = 0;
  int line_count_ = 0;
};

}  // namespace kv
