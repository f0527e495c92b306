/*
 * Checks that the table bodies in the body file lie end to end. Checker first scans the map's
 * category chains, then its empty chain, and hands each body's place to the merge sort. It reads
 * the places back in ascending order and reports neighbours that overlap as HIT and those with
 * space between them as GAP. Sizes are added up during the scan, so the totals are right only
 * after it.
 */
#include "programs/tabtools/tabcheck.h"

#include "common/paths.h"
#include "kit/line_input.h"
#include "programs/tabtools/map_walk.h"
#include "programs/tabtools/merge_sort.h"
#include "programs/tabtools/table_kind.h"
#include "tablestore/tmd_error.h"

namespace kv::tabtools {
namespace {

constexpr int kSortReserve = 3000;
constexpr int kTotalWidth = 10;

// `end` is the last byte itself. After a body at 100 to 199, a start of 199 is a hit, 200 adjoins,
// and 201 leaves a gap.
bool IsHit(const SortItem& current, const SortItem& previous) { return current.start <= previous.end; }
// True for anything that doesn't adjoin, overlaps included, so IsHit must be asked first. The
// wider type keeps the subtraction from overflowing at the lowest 32-bit start.
bool IsGap(const SortItem& current, const SortItem& previous) {
  return std::int64_t{current.start} - 1 != previous.end;
}

void StartChecker(Services& s, Categories& categories) {
  if (!categories.I_Category()) s.errors.FatalStop("Could not init category");
  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn(Blanks(13), "Plexar Mechanical Table Body Integrity Program");
  s.screen.S_WriteLn();
}

// Escape leaves by an exception, before an output is opened, so the caller needs no test for it.
TextWriter AskForOutput(Services& s) {
  s.screen.S_WriteHi("S(creen, P(rinter, F(ile or <esc> to return to Main Menu ");
  const KeyCode key = s.keys.GetCommandKey({Key::Escape, "FPS"}, EchoUpperBeep);
  if (key == Key::Escape) throw Halt{0};

  std::string name(key == 'P' ? kPrinterName : "");
  if (key == 'F') {
    s.screen.S_WriteLn();
    s.console.Write("filename: ");
    name = ReadLine(s.console, s.keyboard);
  }
  return Checked(s.outputs.Rewrite(name));
}

bool AskForTrace(Services& s) {
  s.screen.S_WriteLn();
  s.screen.S_WriteLn();
  s.screen.S_Write("Trace? Y or N");
  // Escape counts as no.
  const bool trace = s.keys.GetCommandKey({Key::Escape, "NY"}, EchoUpperBeep) == 'Y';
  s.screen.S_WriteLn();
  return trace;
}

// False when the user leaves, or the map does not open.
bool OpenFile(Services& s, const Categories& categories, MapHandle& map) {
  s.screen.S_WriteHi("M(aster tables, C(urrent bid, or <esc> to return to Main Menu ");
  const KeyCode key = s.keys.GetCommandKey({Key::Escape, "CM"}, EchoUpperBeep);
  if (key == Key::Escape) return false;

  const auto ic = key == 'M' ? NonSpecificIC(categories, s.errors) : SpecificIC(categories, s.errors);
  // The map is opened only if a category was found.
  if (!ic || !map.M_OpenMap(*ic)) return TmdError(s.errors, "OpenFile: error calling M_OpenMap");
  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn("Scanning ", FNamePart(map.MapName()));
  return true;
}

// Keeps references to all it works with, so those objects must outlive it. Scan, CompareNeighbours
// and ShowTotals are to be called once each, in that order.
class Checker {
 public:
  Checker(Services& s, const Categories& categories, MapHandle& map, MergeSort& sort, TextWriter& report)
      : s_(s), categories_(categories), map_(map), sort_(sort), report_(report) {}

  // Adds all items before DoneAdding is called, which has to come before any reading.
  void Scan() {
    MapWalk walk(map_, s_.errors, [this](int rec_loc) { s_.console.WriteLn("reading ", rec_loc); });
    while (const std::optional<mtab_info> record = walk.GetMTab()) {
      // For a set this is the last element read, or the set head itself if the set has no
      // elements. The warning below goes by that record's flag.
      const mtab_info last = AddBodies(walk, *record);
      if (last.Get(mtab_info::empty)) s_.console.WriteLn(walk.EmptyFlagWarning());
    }
    // The same walk is now turned to the empty chain. Only records that left a body behind take
    // part in the comparison.
    if (walk.EnterEmptyChain())
      while (const std::optional<mtab_info> record = walk.GetMTab())
        if (LeftABody(*record)) AddCheckItem(*record, walk.State().cur);
    sort_.DoneAdding();
  }

  // For bodies at 0 to 99, 100 to 149, 140 to 199 and 250 to 299, the second passes, the third is
  // a HIT and the fourth a GAP. A body of no bytes at 100 has its end at 99, so it adjoins both
  // the body before it and one that starts at 100.
  void CompareNeighbours(bool trace) {
    sort_.BeginReading();
    std::optional<SortItem> previous = sort_.GetRec();
    // The loop compares with `previous` from its first pass on, so there has to be one.
    if (!previous) s_.errors.FatalStop("There was no data sorted?!");
    s_.screen.S_ClrScr();
    while (const std::optional<SortItem> item = sort_.GetRec()) {
      if (trace) Report(Concat(" (", item->start, ") (", item->end, ") rec_loc= ", item->rec_loc));
      if (IsHit(*item, *previous))
        ShowPair(*item, *previous, "HIT");
      else if (IsGap(*item, *previous))
        ShowPair(*item, *previous, "GAP");
      previous = item;
    }
  }

  void ShowTotals() {
    s_.console.WriteLn("free = ", PadLeft(IntToStr(free_), kTotalWidth));
    s_.console.WriteLn("used = ", PadLeft(IntToStr(used_), kTotalWidth));
    s_.console.WriteLn();
  }

 private:
  // Of a table, or of the elements of a set. Gives the record that was read last.
  mtab_info AddBodies(MapWalk& walk, mtab_info record) {
    // A set head has no body of its own to add; its elements are added in its place.
    if (!record.Get(mtab_info::set_head)) {
      AddCheckItem(record, walk.State().cur);
      return record;
    }
    walk.EnterSet(record);
    while (const std::optional<mtab_info> element = walk.GetSetMtab()) {
      AddCheckItem(*element, walk.State().cur);
      record = *element;
    }
    return record;
  }

  // The record's own flag chooses the total, not the chain it was found on.
  void AddCheckItem(const mtab_info& table, int rec_loc) {
    (table.Get(mtab_info::empty) ? free_ : used_) += table.Get(mtab_info::data_size);
    sort_.AddRec(BodyItem(table, rec_loc));
  }

  void ShowPair(const SortItem& current, const SortItem& previous, std::string_view label) {
    Report(label);
    ShowMtab(previous, "First ");
    ShowMtab(current, "Second");
    Report("");
  }

  // A sort item carries just the record number and the place, so the rest is read from the map
  // again. The map must therefore stay open until the comparison is over. If the read fails, the
  // error is shown and this line is left out of the report.
  void ShowMtab(const SortItem& item, std::string_view label) {
    const std::optional<mtab_info> table = map_.MapGet(item.rec_loc);
    if (!table) {
      TmdError(s_.errors, "ShowMtab: error in MapGet");
      return;
    }
    const int ic = table->Get(mtab_info::itm_c);
    std::string line = Concat(label, " = ", table->Get(mtab_info::id), ' ', categories_.Cat_Name(ic), " (",
                              ic, ") rec# ", item.rec_loc, " (", item.start, ' ', item.end, ')');
    if (table->Get(mtab_info::element)) line += Concat(" set el# ", table->Get(mtab_info::ord_el));
    if (table->Get(mtab_info::empty)) line += " EMPTY LIST";
    Report(line);
  }

  void Report(std::string_view line) { Checked(report_.WriteLn(line)); }

  Services& s_;
  const Categories& categories_;
  MapHandle& map_;
  MergeSort& sort_;
  TextWriter& report_;
  std::int64_t free_ = 0;
  std::int64_t used_ = 0;
};

void CheckBodies(Services& s) {
  Categories categories(s.files, s.sysdata, s.memory, s.errors);
  StartChecker(s, categories);
  MergeSort sort(s, s.sysdata.GetPath("TMP"), kSortReserve);

  TextWriter report = AskForOutput(s);
  const bool trace = AskForTrace(s);
  MapHandle map(s.files, s.sysdata, categories, s.errors);
  if (!OpenFile(s, categories, map)) return;

  Checker checker(s, categories, map, sort, report);
  checker.Scan();
  checker.CompareNeighbours(trace);
  checker.ShowTotals();
  // Closing is checked as well, so that a failure at this point doesn't pass unnoticed.
  Checked(report.Close());
  map.M_Close_Map();

  s.console.WriteLn("Enter a <cr> to return to Main Menu.");
  // Holds the totals on the screen until the user has read them.
  ReadLine(s.console, s.keyboard);
}

}  // namespace

const ProgramMain CheckTables(CheckBodies, RunErrorReport{});

}  // namespace kv::tabtools
