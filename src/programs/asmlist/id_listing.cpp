/*
 * Prints the bid's assembly lines, either straight from the item file or sorted by ID and both
 * sizes, with totals by ID. ListIDs asks for the order and opens the file for both ways. For the
 * sorted one, SortRun is given two callbacks: CollectAsmLines turns lines into compact SortRec
 * values and feeds them to the sort, and PrintSorted takes them out again. The quantity travels as
 * text and is parsed at printing, so a bad size is reported during the scan and a bad quantity
 * during the printout.
 */
#include "programs/asmlist/id_listing.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include "programs/asmlist/listing.h"
#include "programs/asmlist/short_text.h"
#include "takeoff/paged_sort.h"
#include "takeoff/pipe_size.h"

namespace kv::asmlist {
namespace {

struct SortRec {
  ShortText ID;
  std::int16_t Dim1 = 0;
  std::int16_t Dim2 = 0;
  std::int16_t line = 0;
  ShortText Qty;
};

// Leaves out the line number, so the order of lines alike in ID and sizes is up to the sort.
constexpr auto IdLess = [](const SortRec& a, const SortRec& b) {
  return std::tie(a.ID, a.Dim1, a.Dim2) < std::tie(b.ID, b.Dim1, b.Dim2);
};

using LineSort = PagedSort<SortRec>;

constexpr std::string_view kTitle = "Assemblies actually used by ";

void PrintLineRow(SafePrintObj& report, const ItemRec& line, int number) {
  const auto column = [&](CharsField field, int width) { return PadLeft(Trim(line.Get(field)), width); };
  report.P_WriteIntW(number, 6);
  report.P_WriteLn(' ', column(ItemRec::dim3, 8), "  ", column(ItemRec::dim1, 7), "  ",
                   column(ItemRec::dim2, 7), "  ", column(ItemRec::Qlf, 8));
}

void ListInLineOrder(Services& s, RecordFile<ItemRec>& items) {
  SafePrintObj report(s.printing);
  StartListing(s, report, kTitle, " Line      ID       Dim1      Dim2      Qty ",
               "------   ------    ------    ------    ------");
  // The empty function means no progress messages.
  ScanAssemblyLines(items, {}, [&](const ItemRec& line, int number) { PrintLineRow(report, line, number); });
  EndListing(report);
}

// A take-off has a few sizes and tens of thousands of lines, so each size is read and written once.
class SizeTexts {
 public:
  // Refused texts are not kept, as each line that has one is to be shown in the box.
  Result<PipeSize> Read(std::string_view text) {
    const ShortText key(text);
    if (const auto known = sizes_.find(key); known != sizes_.end()) return known->second;
    Result<PipeSize> size = StrToSize(text);
    if (size) sizes_.emplace(key, *size);
    return size;
  }

  const std::string& Written(PipeSize size) {
    // One lookup finds the size or adds an empty text for it, which is then filled in. Elements of
    // a std::map stay where they are, so a reference returned earlier remains valid after later
    // insertions; PrintSortedRow needs this, as it holds the texts of two sizes at once.
    auto [place, added] = texts_.try_emplace(size);
    if (added) place->second = SizeToStr(size);
    return place->second;
  }

 private:
  std::map<ShortText, PipeSize> sizes_;  // by the five characters of a dimension
  std::map<PipeSize, std::string> texts_;
};

// A dimension that is refused counts as no size.
SortRec SortRecOf(const ItemRec& line, int number, SizeTexts& sizes, ErrorReporter& errors) {
  const auto size_in = [&](CharsField field) {
    const Result<PipeSize> size = sizes.Read(line.Get(field));
    if (!size) errors.ErrorBox(Concat("Illegal dimension in line ", number), Severity::Fatal);
    return static_cast<std::int16_t>(size ? *size : 0);
  };
  return {.ID = ShortText(AssemblyId(line)),
          .Dim1 = size_in(ItemRec::dim1),
          .Dim2 = size_in(ItemRec::dim2),
          .line = static_cast<std::int16_t>(number),
          .Qty = ShortText(line.Get(ItemRec::Qlf))};
}

void CollectAsmLines(Services& s, RecordFile<ItemRec>& items, LineSort& sort) {
  SizeTexts sizes;
  ScanAssemblyLines(
      items, [&](int number) { ShowProgress(s.screen, Concat("Record: ", number)); },
      [&](const ItemRec& line, int number) { sort.SortPut(SortRecOf(line, number, sizes, s.errors)); });
  ShowProgress(s.screen, "Sorting data. Please Wait.");
}

void PrintSortedRow(SafePrintObj& report, const SortRec& row, std::string_view quantity, SizeTexts& sizes) {
  // Row takes views; the strings made by Text and IntToStr last until the end of this statement,
  // which is long enough.
  report.P_WriteLn(Row({{row.ID.Text(), 10},
                        {"  "},
                        {sizes.Written(row.Dim1), 7},
                        {"   "},
                        {sizes.Written(row.Dim2), 7},
                        {" "},
                        {quantity, 6},
                        {"   "},
                        {IntToStr(row.line), 10}}));
}

void PrintTotal(SafePrintObj& report, std::int64_t sum) {
  // A sum of 0 or 1 gets no total row; this also covers the first row's change of ID, when nothing
  // has been added yet.
  if (sum > 1) report.P_WriteLn(Row({{"  Total: "}, {IntToStr(sum), 10}}));
}

// A quantity that is refused counts as 0.
void PrintSorted(Services& s, LineSort& sort) {
  ShowProgress(s.screen, "Printing...");
  SafePrintObj report(s.printing);
  StartListing(s, report, kTitle, " ID          Dim1     Dim2    Qty     Line",
               "------      -------   -----   ----    -----");
  SizeTexts sizes;
  std::int64_t sum = 0;
  for (SortRec previous; !sort.SortEnd();) {
    const SortRec row = sort.SortGet();
    const std::string quantity_text = row.Qty.Text();
    const std::optional<int> quantity = QuantityOf(quantity_text);
    if (!quantity) s.errors.ErrorBox(Concat("Error in qty field in record ", row.line), Severity::Fatal);
    // Must come before this row is added and printed, so that the total stands under its own
    // group. Rows A1 with 2, A1 with 3 and B2 with 1 give a total of 5 before B2, and none after
    // it, as the last sum is 1.
    if (row.ID != previous.ID) PrintTotal(report, std::exchange(sum, 0));
    sum += quantity.value_or(0);
    PrintSortedRow(report, row, quantity_text, sizes);
    previous = row;
  }
  PrintTotal(report, sum);
  EndListing(report);
}

void ListSorted(Services& s, RecordFile<ItemRec>& items) {
  const SortResult result = SortRun<SortRec>(
      s.files, s.memory.MaxAvail(), [&](LineSort& sort) { CollectAsmLines(s, items, sort); }, IdLess,
      [&](LineSort& sort) { PrintSorted(s, sort); });
  if (result != SortResult::Sorted)
    s.errors.ErrorBox("Internal error while sorting.", Severity::Fatal, static_cast<int>(result));
}

}  // namespace

void ListIDs(Services& s) {
  const KeyCode order =
      Ask(s, "Do you want the printout in TakeOff L(ine number order, or S(orted by ID? ", "LS", UpperBeep);
  RecordFile<ItemRec> items = OpenItemFile(s, "Unable to open: ");
  // Escape has already thrown in Ask, so anything but L here is S.
  if (order == 'L')
    ListInLineOrder(s, items);
  else
    ListSorted(s, items);
}

}  // namespace kv::asmlist
