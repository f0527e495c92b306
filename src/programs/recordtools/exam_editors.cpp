/*
 * Runs the key-driven editing of one record, using tables that tie each key to a field and to the
 * way its value is typed. EditFields repeats prompt, key, entry and redisplay until Enter, while
 * the bid directory path takes one key and returns. Both pass the key to Revision::Enter, which
 * changes the record inside the Revision. The accepted keys are derived from the same tables, so a
 * field added to one is accepted at once, though the menu texts have to be changed by hand.
 */
#include "programs/recordtools/exam_editors.h"

#include <array>

#include "takeoff/bid_records.h"

namespace kv::recordtools {
namespace {

// Lies past the 50 characters of the prompt in EditFields, so a typed value does not overwrite it.
constexpr int kEntryColumn = 52;
// Links may be negative as well as zero or positive, so the range is symmetrical.
constexpr Limits kBidLinks{-BidDirRec::kMostBids, BidDirRec::kMostBids};

// Y and D change the Wip beside the record, not the record itself. ItmLine shows them only while
// wip.mode is set.
constexpr auto kItemFields = std::to_array<FieldKey>({
    {'I', LeftText{ItemRec::Id}},
    {'1', RightText{ItemRec::dim1}},
    {'2', LeftText{ItemRec::dim2}},
    {'3', RightText{ItemRec::dim3}},
    {'Q', LeftText{ItemRec::Qlf}},
    {'S', Number{ItemRec::Syspt}},
    {'L', Number{ItemRec::muL}},
    {'J', YesNo{ItemRec::autoJ}},
    {'H', YesNo{ItemRec::autoH}},
    {'M', TwoKeys{ItemRec::ML, 'M', 'L', Option::Echo | Option::Beep}},
    {'Y', WipNumber{&Wip::wip_qty}},
    {'D', WipNumber{&Wip::wip_date}},
});

// A pipesys shorter than 5 characters is filled with blanks: "AB" is stored as "AB" and three
// blanks.
constexpr auto kSysDataFields = std::to_array<FieldKey>({
    {'B', LeftText{SysDataRec::BPNum}},
    {'Z', LeftText{SysDataRec::zone}},
    {'S', LeftText{SysDataRec::sysID}},
    {'A', LeftText{SysDataRec::AltNo}},
    {'P', PaddedText{SysDataRec::pipesys, 5}},
    {'C', Number{SysDataRec::CorrF, 5, {-32767, 10000}}},
    {'G', Number{SysDataRec::diGscale, 4, {-32767, 999}}},
    {'D', TwoKeys{SysDataRec::aDd, 'T', 'F', EchoUpperBeep}},
});

// For record 0 only; EditMsc chooses between this table and kMiscFields.
constexpr auto kMiscHeaderFields = std::to_array<FieldKey>({
    {'V', Letter{MiscHeader::m_Vers}},
    {'N', Number{MiscHeader::m_nel}},
});

constexpr auto kMiscFields = std::to_array<FieldKey>({
    {'D', Text{MiscRec::Description, 20}},
    {'T', Text{MiscRec::Tab_name, 20}},
    {'S', Text{MiscRec::Spec_id, 5}},
    {'W', Digit{MiscRec::Which_spec, '3'}},
    {'I', Number{MiscRec::Iptr, 5, {-32767, 9999}}},
});

constexpr auto kMultiplierFields = std::to_array<FieldKey>({
    {'L', Number{MulRec::Length, 5, {0, 32767}}},
    {'C', YesNo{MulRec::connected}},
    {'D', YesNo{MulRec::Dir}},
    {'R', YesNo{MulRec::last_rec}},
});

// The three bid directory tables reuse letters for different fields. P is the first empty record
// here, the previous empty one in an empty record, and the project name in a full one, so the
// table must match the record's status.
constexpr auto kBidDirHeaderFields = std::to_array<FieldKey>({
    {'!', ChangeStatus{}},
    {'F', NumberAtCursor{BidDirRec::FirstEntry}},
    {'P', NumberAtCursor{BidDirRec::FirstEmpty}},
    {'N', NumberAtCursor{BidDirRec::LastBidNo}},
});

constexpr auto kBidDirEmptyFields = std::to_array<FieldKey>({
    {'!', ChangeStatus{}},
    {'N', NumberAtCursor{BidDirRec::NextEmpty}},
    {'P', NumberAtCursor{BidDirRec::PrevEmpty}},
});

// The project name is the one text here that is asked for without Option::Upper. S asks for three
// numbers in turn, and each part left blank keeps its old value.
constexpr auto kBidDirFullFields = std::to_array<FieldKey>({
    {'!', ChangeStatus{}},
    {'P', Text{BidDirRec::ProjectName, 28, kExamOptions - Option::Upper}},
    {'C', Text{BidDirRec::CurrentPath, 30}},
    {'A', Text{BidDirRec::ArchiveVolume, 7}},
    {'R', Text{BidDirRec::TableSource, 4}},
    {'N', Number{BidDirRec::BidNo, 5, {0, 9999}}},
    {'S', AccessDate{.month{BidDirRec::AccessMonth, 2, {0, 12}},
                     .day{BidDirRec::AccessDay, 2, {0, 31}},
                     .year{BidDirRec::AccessYear, 2, {0, 99}}}},
    {'L', Number{BidDirRec::NextLoc, 3, kBidLinks}},
    {'O', Number{BidDirRec::PrevLoc, 3, kBidLinks}},
    {'^', TwoKeys{BidDirRec::IsCurrent, 'T', 'F', kExamOptions}},
});

// The idle keys are accepted too, and only show the record again.
void EditFields(Revision& revision, std::span<const FieldKey> fields, const KeySet& idle_keys) {
  ExamScreen& screen = revision.screen;
  while (true) {
    screen.Say("Enter variable ID and it's new value: (cr to quit)");
    // Enter and the idle keys must be let through here although they have no field;
    // Revision::Enter ignores a key that the table lacks.
    const KeyCode key = screen.AskKey({KeysOf(fields), idle_keys, Key::Enter});
    revision.Enter(fields, key, kEntryColumn);
    screen.NewLine();
    // Tested after the entry step, which does nothing for Enter, so the new line is put out on the
    // way out too.
    if (key == Key::Enter) return;
    revision.Show();
  }
}

void EditFromMenu(Revision& revision, std::string_view menu, std::span<const FieldKey> fields) {
  ExamScreen& screen = revision.screen;
  screen.SayLine();
  screen.SayLine(menu);
  const KeyCode key = screen.AskKey({KeysOf(fields), Key::Enter}, EchoUpperBeep);
  if (key != Key::Enter) screen.Say(" ");
  // The value is typed wherever the cursor stands after the echoed key and the blank, not at
  // kEntryColumn, since the menus differ in length.
  revision.Enter(fields, key, screen.Column());
}

void EditBidDirHeader(Revision& revision) {
  EditFromMenu(revision, " F = First Entry. P = First empty. N = Nextbidnum or <cr>", kBidDirHeaderFields);
}

void EditBidDirEmpty(Revision& revision) {
  EditFromMenu(revision, " N = Next empty  P = prev empty or <cr>", kBidDirEmptyFields);
}

void EditBidDirFull(Revision& revision) {
  // The keys * and B are accepted but match no entry, so they leave the record as it is.
  const KeyCode key = revision.screen.AskKey({KeysOf(kBidDirFullFields), "*B", Key::Enter});
  revision.Enter(kBidDirFullFields, key, revision.screen.Column());
}

}  // namespace

void EditItm(Revision& revision) { EditFields(revision, kItemFields, ".AFPTW"); }

void EditSys(Revision& revision) { EditFields(revision, kSysDataFields, NoKeys); }

void EditMsc(Revision& revision) {
  // Holds the keys of both tables, so a key that belongs to the other kind of record is accepted
  // and merely shows the record again.
  constexpr KeySet kAllKeys{"CDFINSTVW"};
  if (revision.number == 0)
    EditFields(revision, kMiscHeaderFields, kAllKeys);
  else
    EditFields(revision, kMiscFields, kAllKeys);
}

void EditMul(Revision& revision) { EditFields(revision, kMultiplierFields, 'N'); }

void EditBidDir(Revision& revision) {
  ExamScreen& screen = revision.screen;
  screen.SkipLines(4);
  screen.ClearLineAboveStatus(3);
  screen.Say(" Enter variable ID  (or !) and it's new value: ");
  // The status is read before the edit. If the edit changes it, the Show below already uses the
  // layout of the new status. A status outside these three offers no entry at all.
  switch (revision.record.Get(BidDirRec::status)) {
    case BidDirRec::kHeader: EditBidDirHeader(revision); break;
    case BidDirRec::kEmpty: EditBidDirEmpty(revision); break;
    case BidDirRec::kFull: EditBidDirFull(revision); break;
    default: break;
  }
  screen.NewLine();
  revision.Show();
  screen.NewLine();
}

}  // namespace kv::recordtools
