/*
 * Searches a range of take-off lines for an item code, size and piping system, and prints, changes
 * or zeroes what it finds. ItemScan shows the warning, prepares the two assembly libraries, asks
 * for the request and only then opens the report or reopens the item file for update. ScanLines
 * sends ordinary lines that match to ApplyAction and assembly lines to ExpandAssemblyLine, which
 * looks at their parts in a library. When the scan is complete, EditItems chains to the next
 * program.
 */
#include "programs/recordtools/itemedit.h"

#include <array>
#include <utility>

#include "digitizer/port_guard.h"
#include "programs/recordtools/item_match.h"
#include "programs/recordtools/library_scan.h"
#include "programs/recordtools/size_formulas.h"
#include "screen/report_guard.h"

namespace kv::recordtools {
namespace {

constexpr int kLastWindowRow = 18;

constexpr auto kIntroduction = std::to_array<std::string_view>({
    "",
    "",
    "This tool allows you to search a given range of lines ",
    "for any records with a given Item Code  and Piping System",
    "With lines that are found, you can print the line number,",
    "zero the quantity/linear feet field, or change the itemid.",
    "",
    "This tool assumes that you're in a non-DWV piping system",
    "when calculating variable assembly pipe size increments.",
    "This tool is NOT intended for use on metric bids....",
    "",
    "THIS IS A DANGEROUS TOOL, SINCE YOU CAN PERMANENTLY DAMAGE YOUR TAKEOFF.",
    "",
});

bool AskToContinue(Services& s) {
  ShadowScreen& screen = s.screen;
  screen.S_SetWindow(0, kLastWindowRow);
  screen.S_ClrScr();
  for (int i = 0; i < 3; ++i) screen.S_WriteLn();
  screen.S_WriteLn(PadRight("Korvane'S Item Code Editor", ShadowScreen::kColumns - 1));
  for (const std::string_view line : kIntroduction) screen.S_WriteLn(line);
  screen.S_WriteHi(" W(A(R(N(I(N(G(:(  This tool is intended for skilled users.");
  screen.S_WriteLn();
  screen.S_WriteLn("If you don't know what you're doing, Type an 'N'");
  screen.S_WriteLn();
  screen.S_Write("Do you want to continue? ");
  return s.keys.GetCommandKey("YN", EchoUpperBeep) == 'Y';
}

// A dimension of an assembly line that is no size counts as one inch.
PipeSize PlacingSize(std::string_view dimension) {
  const Result<PipeSize> size = StrToSize(dimension);
  return size ? *size : kEighthsPerInch;
}

class ItemEdit {
 public:
  explicit ItemEdit(Services& s) : s_(s), screen_(s.screen) {}

  // True when every line asked for has been looked at. However it ends, the changes are on the disk.
  bool ItemScan() {
    if (!ItemEditHdr()) return false;
    auto items = OpenBidFile<ItemRec>(".ITM", OpenMode::Read);
    // The header is record 0 and is counted, so a count of 251 makes 250 the highest line that can
    // be asked for.
    const int lines = items.Read(0).Get(ItmHeader::Count) - 1;
    PipingSystems systems(OpenBidFile<SysDataRec>(".SYS", OpenMode::Read));
    const std::optional<ItemRequest> request = AskItemRequest(s_, lines);
    if (!request) return false;
    request_ = *request;

    // Until here the item file is open for reading only, and a print run keeps it so. Quitting at
    // a question therefore leaves the take-off untouched.
    if (IsPrinting()) {
      report_.P_Open();
    } else {
      items = OpenBidFile<ItemRec>(".ITM", OpenMode::Update);
      items.Read(request_.last_line);  // a file that is shorter than its count fails before it is changed
    }
    screen_.S_Write("Press any key to stop");
    const bool completed = ScanLines(items, systems);
    // This comes before the test of completed, so the lines changed before a key stopped the scan
    // are kept.
    Checked(items.Commit());
    if (!completed) return false;

    screen_.S_WriteLn();
    screen_.S_WriteLn("Number of records matched: ", matched_);
    if (IsPrinting()) report_.P_Close();
    return true;
  }

 private:
  bool IsPrinting() const { return request_.action == ItemAction::Print; }

  bool ItemEditHdr() {
    if (!AskToContinue(s_)) return false;
    screen_.S_WriteLn();
    screen_.S_Write("Please Wait");
    const Point cursor = screen_.S_WhereXY();
    // The bid's own library is opened first, then the master library; Library picks the member
    // that goes with the flag.
    for (const bool master : {false, true})
      if (const Result<> opened = Library(master).InitScan(master); !opened)
        s_.errors.ErrorBox(opened.Message(), Severity::Fatal);
    screen_.S_GotoXY(cursor);
    screen_.S_WriteLn();
    return true;
  }

  LibDesc& Library(bool master) { return master ? master_library_ : bid_library_; }

  template <class Layout>
  RecordFile<Layout> OpenBidFile(std::string_view extension, OpenMode mode) {
    const std::string path = s_.sysdata.MustGetSys().BidFile("TO", extension);
    Io<RecordFile<Layout>> file = RecordFile<Layout>::Open(s_.files, path, mode);
    // FatalStop must not return, because the next line takes the file out of the result.
    if (!file) s_.errors.FatalStop("Unable to open: " + path);
    return *std::move(file);
  }

  // False when a key stops it.
  bool ScanLines(RecordFile<ItemRec>& items, PipingSystems& systems) {
    for (int number = request_.first_line; number <= request_.last_line; ++number) {
      // Keys are looked for between lines, so a stop never leaves a line half handled.
      if (s_.keys.KeyReady()) return false;
      const ItemRec line = items.Read(number);
      // An assembly line is tested by its piping system alone, since code and size belong to its
      // parts. For other lines the size comes last, so that an unreadable dimension raises an
      // error box only when code and system already match.
      if (IsAssemblyLine(line)) {
        if (systems.PsdtMatches(line, request_)) ExpandAssemblyLine(line, number);
      } else if (CodeMatches(line, request_) && systems.PsdtMatches(line, request_) &&
                 SizeMatches(line.Get(ItemRec::dim1))) {
        ApplyAction(line, number, items);
      }
    }
    return true;
  }

  // After Ctrl-A, a line whose size cannot be read is taken for one of size 0.
  bool SizeMatches(std::string_view dimension) {
    const DimensionTest test = DimInRange(dimension, request_);
    if (!test.fault.empty()) {
      const Point cursor = screen_.S_WhereXY();
      s_.errors.ErrorBox(test.fault, Severity::Fatal);
      screen_.S_GotoXY(cursor);
    }
    return test.in_range;
  }

  void ApplyAction(ItemRec line, int number, RecordFile<ItemRec>& items) {
    ++matched_;
    switch (request_.action) {
      case ItemAction::Print:
        // exchange gives the old value and sets the flag, so the heading is printed once, before
        // the first match.
        if (!std::exchange(list_headed_, true)) report_.P_WriteLn("List of TakeOff records:");
        // Returning here skips the write below, which a file opened for reading could not take.
        return report_.P_WriteLn(number);
      case ItemAction::Change: line.Set(ItemRec::Id, request_.new_code); break;
      case ItemAction::Zero: line.Set(ItemRec::Qlf, ItemRec::kZeroQuantity); break;
    }
    // The whole record goes back to its own number, with only the one field changed in this copy.
    items.Write(number, line);
  }

  // The lines of an assembly are listed, and never changed.
  void ExpandAssemblyLine(const ItemRec& line, int number) {
    const std::string id = line.Get(ItemRec::dim3);
    // The line's third dimension holds the assembly's ID, and its ML field chooses between the
    // master and the bid library. An assembly that cannot be scanned is reported, and the search
    // goes on with the next line.
    Result<ScanState> scan = Library(line.Get(ItemRec::ML)).BeginScan(id);
    if (!scan) return Tell(scan.Message());

    // A part's size can depend on the dimensions of the line that places the assembly, so these
    // are worked out once for all its parts.
    const AsmSizing sizing{.D1 = PlacingSize(line.Get(ItemRec::dim1)),
                           .D2 = PlacingSize(line.Get(ItemRec::dim2)),
                           .metric = scan->IsMetric()};
    while (const std::optional<ScannedLine> part = scan->ScanAsm()) {
      if (!CodeMatches(part->item, request_)) continue;
      const auto size = EvalAsmSize(part->item.Get(ItemRec::dim1), sizing, &s_.errors);
      // Parts without a size are passed over. When changing or zeroing, the loop stops short of
      // the size test, so parts are then neither listed nor counted as matches.
      if (!size || !IsPrinting() || !SizeMatches(SizeToStr(*size))) continue;
      report_.P_WriteLn("Asm: ", id, " line: ", part->ordinal, " Main TO rec # ", number);
      ++matched_;
    }
  }

  // In the report if there is one, or else on the screen.
  void Tell(std::string_view message) {
    if (IsPrinting()) return report_.P_WriteLn(message);
    screen_.S_WriteLn();
    screen_.S_Write(message);
  }

  Services& s_;
  ShadowScreen& screen_;
  // Must stay declared before report_, which refers to the guard's report and is initialised after
  // it.
  ReportGuard guard_{s_.printing};
  SafePrintObj& report_ = guard_.Report();
  LibDesc bid_library_{s_};
  LibDesc master_library_{s_};
  ItemRequest request_;
  int matched_ = 0;
  bool list_headed_ = false;
};

void EditItems(Services& s) {
  // The ItemEdit is gone once the condition has been evaluated, and the port guard at the end of
  // the if statement, so both are finished before the next program is chained. A scan that was
  // refused or stopped returns without chaining.
  if (const PortGuard port_guard(s); !ItemEdit(s).ItemScan()) return;
  s.errors.ErrorBox("", Severity::Warning);
  s.chain.ChainTo(s.sysdata.GetPath("TOOLS") + "MELKAR.EXE");
}

}  // namespace
}  // namespace kv::recordtools

const kv::ProgramMain kv::ItemEditMain(recordtools::EditItems, RunErrorReport{});
