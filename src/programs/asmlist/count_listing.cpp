/*
 * Adds up the quantities of the bid's assembly lines by ID and first dimension, and prints one row
 * for each pair. CountAsm opens the item file before the printout and writes the head before the
 * scan; the rows follow once the whole file has been counted, in the order of the map's keys.
 */
#include "programs/asmlist/count_listing.h"

#include <cstdint>
#include <map>

#include "programs/asmlist/listing.h"
#include "programs/asmlist/short_text.h"

namespace kv::asmlist {
namespace {

struct CountKey {
  // Compares ID first, then Dim, both as text, which gives the printed order: a Dim of "10" comes
  // before "2".
  auto operator<=>(const CountKey&) const = default;

  ShortText ID;
  ShortText Dim;
};

using CountList = std::map<CountKey, std::int64_t>;

// Asked of s.memory for each new pair, apart from what the map itself allocates.
constexpr int kCountNodeSize = 21;
constexpr int kRuleLength = 25;
constexpr char kLineCharacter = '\xC4';

// Only a new pair of ID and size needs memory.
void AddCount(Services& s, CountList& counts, const CountKey& key, int quantity) {
  if (const auto node = counts.find(key); node != counts.end())
    node->second += quantity;
  else if (s.memory.TryGetMem(kCountNodeSize))
    counts.emplace(key, quantity);
  else
    s.errors.ErrorBox("Not enough memory to make list", Severity::Fatal);
}

void CountLine(Services& s, CountList& counts, const ItemRec& line, int number) {
  const std::optional<int> quantity = QuantityOf(line.Get(ItemRec::Qlf));
  if (!quantity)
    return s.errors.ErrorBox(Concat("Illegal quantity in TakeOff record ", number), Severity::Fatal);
  // Lines with ML set are counted apart: A12 becomes A12.M. A five-character ID and the suffix
  // just fill the seven characters that ShortText keeps.
  const std::string id = AssemblyId(line) + (line.Get(ItemRec::ML) ? ".M" : "");
  AddCount(s, counts, {ShortText(id), ShortText(line.Get(ItemRec::dim1))}, *quantity);
}

void PrintCounts(SafePrintObj& report, const CountList& counts) {
  for (const auto& [key, total] : counts)
    report.P_WriteLn(Row({{key.ID.Text(), 8}, {"    "}, {key.Dim.Text()}, {"    "}, {IntToStr(total), 10}}));
}

}  // namespace

void CountAsm(Services& s) {
  RecordFile<ItemRec> items = OpenItemFile(s, "Unable to open: ");
  const char rule = s.sysdata.GetConfig("DUMBP") == "YES" ? '-' : kLineCharacter;
  SafePrintObj report(s.printing);
  StartListing(s, report, "Quantity of each assembly used by ", "  ID        Dim      Total",
               Repeat(rule, kRuleLength));
  CountList counts;
  ScanAssemblyLines(
      items, [&](int number) { s.screen.StatusMessage(Concat("Scanning TakeOff record number: ", number)); },
      [&](const ItemRec& line, int number) { CountLine(s, counts, line, number); });
  PrintCounts(report, counts);
  EndListing(report);
}

}  // namespace kv::asmlist
