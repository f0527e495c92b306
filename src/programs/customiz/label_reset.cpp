/*
 * Writes the shipped titles into the records of the master map, in two passes. The first follows
 * the chain of set heads for fitting insulation and labels the elements of each set by their place
 * in its chain. The second runs through the records by number and labels each element by its
 * category and its stored order. LblSet does the writing for both, and Commit comes only after
 * both passes have gone through.
 */
#include "programs/customiz/label_reset.h"

#include <set>

#include "common/record_file.h"
#include "programs/customiz/dialogue.h"
#include "programs/customiz/shipped_labels.h"
#include "tablestore/map_records.h"

namespace kv::customiz {
namespace {

constexpr int kFittingInsulation = 34;

using Map = RecordFile<mtab_info>;

// Places count from 1. An element at a place that the shipped set lacks keeps its label.
void LblSet(Map& map, std::int64_t number, SetLabels labels, int place) {
  // Place 1 takes labels[0]. With 5 labels, the places 0 and 6 both return here, before the record
  // is read.
  if (place < 1 || place > std::ssize(labels)) return;
  mtab_info element = map.Read(number);
  element.Set(mtab_info::title, labels[place - 1]);
  map.Write(number, element);
}

// The numbers of a chain's records, unless it comes back to one of them.
Result<std::vector<int>> ChainFrom(Map& map, int first) {
  std::vector<int> chain;
  std::set<int> seen;
  // Record number 0 ends a chain, so a first number of 0 gives an empty one.
  for (int number = first; number != 0; number = map.Read(number).Get(mtab_info::next_rec)) {
    // A chain 5, 9, 5 fails on the second 5. Without this test the loop would never end.
    if (!seen.insert(number).second) return Failure{Concat("Circular chain in the map at record ", number)};
    chain.push_back(number);
  }
  return chain;
}

// An unexpected head or number of elements only brings a warning and counts as success, so the
// remaining sets are still done. Only a circular chain returns a failure.
Result<> FixSet(Map& map, const mtab_info& head, ErrorReporter& errors) {
  const std::string id = head.Get(mtab_info::id);
  const int num_els = head.Get(mtab_info::num_els);
  const SetLabels labels = LabelsOfInsulationSet(num_els);
  if (!head.Get(mtab_info::set_head)) {
    errors.ErrorBox("On fitting insulation row: unexpected non-sethead: " + id, Severity::Warning);
  } else if (labels.empty()) {
    errors.ErrorBox("Unexpected number of elements in " + id, Severity::Warning, num_els);
  } else {
    // The whole chain is collected before the first label is written, so a circular one leaves the
    // elements of this set unchanged.
    const Result<std::vector<int>> elements = ChainFrom(map, head.Get(mtab_info::first));
    if (!elements) return elements.Error();
    // The place is raised before each call, so the first element of the chain gets place 1.
    for (int place = 0; const int number : *elements) LblSet(map, number, labels, ++place);
  }
  return {};
}

Result<> FixSetHeads(Map& map, ErrorReporter& errors) {
  const MapHeader header = map.Read(MapHeader::kNumber).As<MapHeader>();
  // The header record holds one chain start for each category; this takes the one for fitting
  // insulation.
  const Result<std::vector<int>> heads = ChainFrom(map, header.Get(MapHeader::cat_head[kFittingInsulation]));
  if (!heads) return heads.Error();
  for (const int number : *heads)
    if (Result<> fixed = FixSet(map, map.Read(number), errors); !fixed) return fixed;
  return {};
}

Result<> FixMapLabels(Services& s) {
  s.screen.S_ClrScr();
  WriteLines(s, "Setting Table Manager Back to Original Labels\nPlease Wait...\n");
  Map map =
      Checked(Map::Open(s.files, Concat(s.sysdata.GetPath("MASTERTAB"), kMasterMapName), OpenMode::Update));
  // A failure returns ahead of the second pass and of Commit.
  if (Result<> fixed = FixSetHeads(map, s.errors); !fixed) return fixed;

  // The record behind the reserved ones is passed over.
  for (std::int64_t number = mtab_info::kFirstNumber + 1; number < map.Count(); ++number)
    if (const mtab_info record = map.Read(number); record.Get(mtab_info::element))
      LblSet(map, number, LabelsOfCategory(record.Get(mtab_info::itm_c)), record.Get(mtab_info::ord_el));
  Checked(map.Commit());
  return {};
}

}  // namespace

bool AskLabelReset(Services& s) {
  return AskYesNo(s,
                  "WARNING : You are about to replace all of your sets with the item\n"
                  "          labels with which the system is shipped.  If you have \n"
                  "          ever changed an item ID,  selecting this option will \n"
                  "          probably cause some items in sets to become mislabeled.\n"
                  " \n"
                  "          If you use this option you should use option 3 first to\n"
                  "          restore the ITEMDATA file you backed up before you made\n"
                  "          any changes.  If you don't your TakeOff may not match\n"
                  "          your Table Manager or you Reports.\n"
                  " \n"
                  "          If you have any questions please call Korvane. \n"
                  " \n"
                  "          Do you still want to select this option ? ") == 'Y';
}

void LabelResetConfirm(Services& s) {
  s.screen.S_ClrScr();
  // Anything but Y, Escape included, returns before the map is opened.
  if (AskYesNo(s, "\n\n\n\nDo you want to set your Table Manager labels back to the originals? ",
               EchoUpperBeep) != 'Y')
    return;
  if (const Result<> fixed = FixMapLabels(s); !fixed)
    return s.errors.ErrorBox(fixed.Message(), Severity::Warning);
  WriteLines(s, "Table Manager now has the original shipped labels\n<cr> to return to the Main Menu.");
  WaitForEnter(s);
}

}  // namespace kv::customiz
