/*
 * Prints take-off lines one at a time, with heads above them where they are needed. PrintTOLine
 * compares a line's system data with headed_, the data that the last head showed, and then adds no
 * head, an estimator head or a new page. All text goes out through PrintHeadLine, whose line count
 * tells when a page is full. TOReportStart has to open the report first, since lines are dropped
 * while it is closed.
 */
#include "takeoff/takeoff_report.h"

#include <tuple>

#include "common/calendar.h"
#include "common/text.h"

namespace kv {
namespace {

constexpr int kWidth = 80;
constexpr int kLinesPerPage = 58;
constexpr int kPageHeadLines = 6;

// An estimator head needs this much of the page left: for itself, and for a few lines under it.
constexpr int kRoomForEstimatorHead = 7;

// A new estimator starts a page, although the name stands in the estimator head. The correction is
// in neither comparison, as it is printed on the line itself.
bool StartsNewPage(const SysArea& area, const SysArea& headed) {
  const auto place = [](const SysArea& of) {
    return std::tie(of.alternate, of.blueprint, of.zone, of.symbol, of.estimator);
  };
  return place(area) != place(headed);
}

bool NeedsEstimatorHead(const SysArea& area, const SysArea& headed) {
  const auto piping = [](const SysArea& of) {
    return std::tie(of.piping_system, of.joint_length, of.hanger_length);
  };
  // A blank scale keeps the head that is there: with nothing else changed, going from one scale to
  // blank and back prints no new head.
  return piping(area) != piping(headed) || (!area.scale.empty() && area.scale != headed.scale);
}

// "J", with the joint length if there is one.
std::string JointMark(const TOLine& line) {
  if (!line.auto_joint) return "";
  return Trim(line.sys_area.joint_length) == "0" ? "J" : 'J' + line.sys_area.joint_length;
}

}  // namespace

void TakeOffReport::TOReportStart(const SysInfoRec& sys, const Today& today) {
  bid_title_ =
      Concat("Bid:  ", PadRight(StripZeros(sys.Get(SysInfoRec::BidStr)), 4), sys.Get(SysInfoRec::ProjName));
  today_ = today;
  report_.P_Open();
}

void TakeOffReport::ForceNewPage(const Assembly& assembly) {
  assembly_ = assembly;
  // The page number is kept, so numbering runs on into the next assembly.
  headed_.reset();
}

void TakeOffReport::PrintTOLine(const TOLine& line) {
  if (!report_.IsOpen()) return;
  PrintHeadFor(line.sys_area);
  const std::string_view correction = line.sys_area.correction;
  PrintHeadLine({{1, PadLeft(IntToStr(line.line_no), 4)},
                 {6, line.text},
                 {26, line.dim1},
                 {32, line.dim2},
                 {38, line.dim3},
                 {44, line.quantity},
                 {50, line.units},
                 {53, line.auto_hanger ? "H" : ""},
                 {54, JointMark(line)},
                 {72, correction == "1.00" ? "" : correction}});
}

void TakeOffReport::TOReportEject() {
  if (page_ > 0) report_.P_FormFeed();
  headed_.reset();
  page_ = 0;
}

void TakeOffReport::PrintHeadFor(const SysArea& area) {
  // A full head leaves the count at 12, so a page without further heads takes 47 lines, printed at
  // counts 12 to 58.
  if (!headed_ || line_count_ > kLinesPerPage || StartsNewPage(area, *headed_)) return FullHead(area);
  if (!NeedsEstimatorHead(area, *headed_)) return;
  // At count 51 the head still fits, since 51 + 7 is 58; at 52 it moves to a new page.
  if (line_count_ + kRoomForEstimatorHead > kLinesPerPage) return FullHead(area);
  BlankLines(1);
  EstimatorHead(area);
  BlankLines(1);
}

void TakeOffReport::FullHead(const SysArea& area) {
  PageHead();
  PrintHeadLine({{1, "Blue Prt:"},
                 {10, area.blueprint},
                 {18, "Zone:"},
                 {24, area.zone},
                 {35, "Symbol:"},
                 {43, area.symbol}});
  EstimatorHead(area);
  BlankLines(1);
  PrintHeadLine({{1, "Line"}});
  PrintHeadLine({{2, "No."}, {7, "Item"}, {35, "Size"}, {47, "Qty/Len"}, {72, "Corr"}});
  PrintHeadLine(
      {{1, "---- ------------------- ---------------     "}, {44, "-----------   ------------  ----"}});
}

void TakeOffReport::PageHead() {
  if (++page_ > 1) {
    BlankLines(1);
    report_.P_FormFeed();
  }
  BlankLines(3);
  PrintHeadLine({{1, assembly_.master ? "MASTER Assembly: " : bid_title_},
                 {39, TimeText(clock_)},
                 {48, today_.weekday},
                 {57, today_.date},
                 {67, "Page"},
                 {73, IntToStr(page_)}});
  PrintHeadLine({{5, assembly_.id}, {20, assembly_.name}});
  // Set outright, so that the blank line printed before a form feed does not count against the new
  // page.
  line_count_ = kPageHeadLines;
}

void TakeOffReport::EstimatorHead(const SysArea& area) {
  PrintHeadLine({{1, "Piping system: "},
                 {16, area.piping_system},
                 {24, "Estimator:"},
                 {34, area.estimator},
                 {38, "Joint Len:"},
                 {49, area.joint_length},
                 {53, "Hanger Len:"},
                 {65, area.hanger_length},
                 {69, "Scale:"},
                 {76, area.scale}});
  headed_ = area;
}

void TakeOffReport::BlankLines(int count) {
  for (int line = 0; line < count; ++line) PrintHeadLine({});
}

// Every line is printed at its full width.
void TakeOffReport::PrintHeadLine(std::initializer_list<PutAt> pieces) {
  std::string line = Blanks(kWidth);
  // Text past column 80 is cut. A later piece overwrites an earlier one where they overlap, while
  // an empty piece leaves it as it is.
  for (const auto& [column, text] : pieces) text.copy(&line[column - 1], kWidth - column + 1);
  screen_.StatusMessage("Printing");
  report_.P_WriteLn(line);
  screen_.StatusMessage("");
  ++line_count_;
}

}  // namespace kv
