/*
 * Edits a copy of the system record over three pages of lettered fields. Each turn of Run redraws
 * the page, reads one key and passes it to Obey, which looks it up in two tables: one of methods
 * to run and one of fields that are simply typed over. AskText, AskNumber and AskKey give nothing
 * when the user backs out, which leaves the field alone. Edits gather in record_ until Run gives
 * it back, though some commands also reach outside it while the session is on.
 */
#include "programs/sysedit/record_editor.h"

#include <array>
#include <variant>

#include "common/paths.h"
#include "common/text.h"
#include "programs/sysedit/line_editor.h"

namespace kv {
namespace {

using Rec = SysInfoRec;

enum class Page { Bid, Paths, Toggles };

// A page of toggles is four rows of 16, and there are two such halves: 0 to 63 and 64 to 127.
constexpr int kTogglesShown = 64;
constexpr int kTogglesInRow = 16;
constexpr int kFirstToggleRow = 3;
constexpr KeySet kDateKeys{DigitKeys, '/'};

// The index is the number stored in PriceService. 3 serves both Harrison and Grinnell, and the
// Grinnell toggle tells them apart.
constexpr auto kPriceServices = std::to_array<std::string_view>({"None", "Trade", "Allpricer", "Harrison"});
constexpr int kHarrisonOrGrinnell = 3;

// The fields that are simply typed over, and where that happens.
struct TextEntry {
  StringField field;
  KeySet allowed = WritableKeys;
  KeySet terminators = EnterOrEscape;
};
struct NumberEntry {
  Int16 field;
  int width;
  Limits limits;
};
struct PlainEntry {
  Page page;
  KeyCode key;
  Point place;
  std::variant<TextEntry, NumberEntry, Bool> entry;
};

// On the bid page a place is where DrawBidPage puts the value: " A) Company name: " is 18
// characters long and stands on row 2, below the title and an empty line, so its entry is at {18,
// 2}. Changing a label or a row there means changing the place here.
constexpr auto kPlainEntries = std::to_array<PlainEntry>({
    {Page::Bid, 'A', {18, 2}, TextEntry{Rec::CompanyName}},
    {Page::Bid, 'D', {14, 5}, TextEntry{Rec::ProjName}},
    {Page::Bid, 'E', {13, 6}, TextEntry{Rec::BidDate, kDateKeys}},
    {Page::Bid, 'F', {14, 7}, Rec::BackedUp},
    {Page::Bid, 'G', {9, 8}, Rec::WIP},
    {Page::Bid, 'I', {13, 10}, NumberEntry{Rec::DirecNo, 3, {1, 500}}},
    {Page::Bid, 'J', {10, 11}, NumberEntry{Rec::MenX, 5, {0, 32767}}},
    {Page::Bid, 'K', {26, 11}, NumberEntry{Rec::MenY, 5, {0, 32767}}},
    {Page::Paths, 'A', {15, 3}, TextEntry{Rec::Cur_Date, kDateKeys, Key::Enter}},
    {Page::Paths, 'C', {28, 5}, NumberEntry{Rec::MasterBackup, 4, {0, 9999}}},
});

std::string_view YesOrNo(bool flag) { return flag ? "Yes" : "No"; }

// Machine counts from 0 but is shown from 1: a stored 1 gives other2, the same digit that
// EditMachine takes for it.
std::string MachineName(int machine) { return machine == 0 ? "IBM_AT" : Concat("other", machine + 1); }

std::string_view PriceServiceName(const Rec& record) {
  const int service = record.Get(Rec::PriceService);
  if (service == kHarrisonOrGrinnell && record.IsOn(Toggle::Grinnell)) return "Grinnell";
  return service >= 0 && service < std::ssize(kPriceServices) ? kPriceServices.at(service) : "";
}

// Lists the numbers of the set flags, each with a space behind it: flags 2 and 5 give "2 5 ".
std::string FlagsSet(const Rec& record, Array<Bool, 1, 25> flags) {
  std::string numbers;
  for (int n = flags.kFirst; n <= flags.kLast; ++n)
    if (record.Get(flags[n])) numbers += Concat(n, ' ');
  return numbers;
}

class RecordEditor {
 public:
  RecordEditor(Services& s, const Rec& record) : s_(s), screen_(s.screen), record_(record) {}

  std::optional<Rec> Run() {
    while (true) {
      Draw();
      const KeyCode key = s_.keys.GetCommandKey({PageKeys(), Key::Tab, Key::Escape, 'Q'}, EchoUpperBeep);
      if (key == 'Q') return record_;
      // When the user declines to abort, Escape goes on to Obey, which has no entry for it, and
      // the next turn redraws the page over the question.
      if (key == Key::Escape && AskToAbort()) return std::nullopt;
      if (key == Key::Tab)
        page_ = page_ == Page::Bid ? Page::Paths : page_ == Page::Paths ? Page::Toggles : Page::Bid;
      Obey(key);
    }
  }

 private:
  // A command that takes more than typing over a field.
  struct Command {
    Page page;
    KeyCode key;
    void (RecordEditor::*run)();
  };

  KeySet PageKeys() const {
    if (page_ == Page::Bid) return {KeySet::Range('A', 'P'), "1TX"};
    return page_ == Page::Paths ? KeySet::Range('A', 'E') : KeySet{Key::PgUp, Key::PgDn, 'A'};
  }

  // A letter means different things on different pages, as A does on all three, so page and key
  // must both match. No such pair is in both tables, so one key sets off at most one edit. A new
  // entry has to keep it so, since neither loop stops at a match.
  void Obey(KeyCode key) {
    static constexpr auto kCommands = std::to_array<Command>({
        {Page::Bid, 'B', &RecordEditor::EditBidNum},
        {Page::Bid, 'C', &RecordEditor::EditBidStr},
        {Page::Bid, 'H', &RecordEditor::EditMachine},
        {Page::Bid, 'L', &RecordEditor::EditPriceService},
        {Page::Bid, 'T', &RecordEditor::EditAnyFile},
        {Page::Bid, 'X', &RecordEditor::EditConfigFile},
        {Page::Paths, 'B', &RecordEditor::EditCurWrkVol},
        {Page::Paths, 'D', &RecordEditor::SetUpPrinter},
        {Page::Paths, 'E', &RecordEditor::TestCurrentPrinter},
        {Page::Toggles, 'A', &RecordEditor::EditToggles},
        {Page::Toggles, Key::PgUp, &RecordEditor::ShowLowerHalf},
        {Page::Toggles, Key::PgDn, &RecordEditor::ShowUpperHalf},
    });
    for (const Command& command : kCommands)
      if (command.page == page_ && command.key == key) (this->*command.run)();
    for (const PlainEntry& plain : kPlainEntries)
      if (plain.page == page_ && plain.key == key)
        std::visit([&](const auto& entry) { Edit(plain.place, entry); }, plain.entry);
  }

  void Draw() {
    screen_.S_ClrScr();
    screen_.S_WriteLn(Blanks(22), "Examine system information record");
    screen_.S_WriteLn();
    switch (page_) {
      case Page::Bid: DrawBidPage(); break;
      case Page::Paths: DrawPathsPage(); break;
      case Page::Toggles: DrawToggles(); break;
    }
    screen_.S_WriteLn();
    DrawHotLine(0, "Type an A( to change a field, Q(uit if done, or esc aborts ) ");
    if (page_ == Page::Toggles)
      DrawHotLine(29, first_toggle_ == 0 ? "P(g(D(o(w(n( for more toggles " : "P(g(U(p( for more toggles ");
    DrawHotLine(29, "T(a(b( for next page )");
    // DrawHotLine ends two rows below its text, so this goes back up to the row of the Tab hint.
    // AskToAbort and EditToggles place their questions relative to this row.
    screen_.S_GotoXY(64, screen_.S_WhereY() - 2);
  }

  // Each of the closing lines is followed by an empty one.
  void DrawHotLine(int indent, std::string_view text) {
    screen_.S_WriteHi(Blanks(indent), text);
    screen_.S_WriteLn();
    screen_.S_WriteLn();
  }

  void DrawBidPage() {
    screen_.S_WriteLn(" A) Company name: ", record_.Get(Rec::CompanyName));
    screen_.S_WriteLn(" B) BidNum: ", record_.Get(Rec::BidNum));
    screen_.S_WriteLn(" C) BidStr: ", record_.Get(Rec::BidStr));
    screen_.S_WriteLn(" D) ProjName: ", record_.Get(Rec::ProjName));
    screen_.S_WriteLn(" E) BidDate: ", record_.Get(Rec::BidDate));
    screen_.S_WriteLn(" F) BackedUp: ", YesOrNo(record_.Get(Rec::BackedUp)));
    screen_.S_WriteLn(" G) WIP: ", YesOrNo(record_.Get(Rec::WIP)));
    screen_.S_WriteLn(" H) Machine (ibm_AT,2,3,4,5,6,7) ", MachineName(record_.Get(Rec::Machine)));
    screen_.S_WriteLn(" I) DirecNo: ", record_.Get(Rec::DirecNo));
    screen_.S_WriteLn(PadRight(Concat(" J) MenX: ", record_.Get(Rec::MenX)), 16),
                      " K) MenY: ", record_.Get(Rec::MenY));
    screen_.S_WriteLn(" L) Price Service (None,Trade,Allp.,Har.,Grin.) : ", PriceServiceName(record_));
    screen_.S_WriteLn("ProgList: ", FlagsSet(record_, Rec::ProgList));
    screen_.S_WriteLn("PrintList: ", FlagsSet(record_, Rec::PrintList));
  }

  void DrawPathsPage() {
    // Read anew at each redraw, as the printer number is not part of record_. Without a header the
    // page is still drawn, with 0 as the number.
    const Result<PrinterHdr> header = s_.printers.GetRec0();
    if (!header) s_.errors.ErrorBox(header.Message(), Severity::Fatal);
    screen_.S_GotoXY(0, 3);
    screen_.S_WriteLn(" A) Cur_Date   ", record_.Get(Rec::Cur_Date));
    screen_.S_WriteLn(" B) CurWrkVol  ", record_.Get(Rec::CurWrkVol));
    screen_.S_WriteLn(" C) Master Backup ", record_.Get(Rec::MasterBackup));
    screen_.S_WriteLn(" D) Printer # ", header ? header->Get(PrinterHdr::Current) : 0);
    screen_.S_WriteLn(" E) Test Current Printer ");
  }

  // Each toggle takes four columns after a margin of seven, so 18 stands in the second block, in
  // the four columns from 7 + 2 * 4 = 15, with its Y or N right below. The fixed starting row lets
  // EditToggles draw this over the old values without clearing the screen.
  void DrawToggles() {
    screen_.S_GotoXY(0, kFirstToggleRow - 1);
    screen_.S_WriteLn("A) Toggles :");
    for (int first = first_toggle_; first < first_toggle_ + kTogglesShown; first += kTogglesInRow) {
      std::string numbers = Blanks(7);
      std::string values = Blanks(7);
      for (int n = first; n < first + kTogglesInRow; ++n) {
        numbers += PadLeft(IntToStr(n), 4);
        values += record_.Get(Rec::Toggles[n]) ? "   Y" : "   N";
      }
      screen_.S_WriteLn(numbers);
      screen_.S_WriteLn(values);
      screen_.S_WriteLn();
    }
  }

  bool AskToAbort() {
    screen_.S_WriteLn();
    screen_.S_WriteLn();
    screen_.S_Write(" Do you want to abort this edit session?");
    return s_.keys.GetYesNo(screen_.S_WhereXY(), Key::Escape, DefaultOptions);
  }

  // These give nothing for a field that is left without an entry, or with Escape.
  std::optional<std::string> AskText(Point place, int width, const KeySet& allowed,
                                     const KeySet& terminators = EnterOrEscape, FieldOptions more = {}) {
    std::string text = s_.fields.GetLineAt(place, width, allowed, terminators, DefaultOptions | more);
    if (text.empty() || s_.keys.LastKey() == Key::Escape) return std::nullopt;
    return text;
  }

  std::optional<int> AskNumber(Point place, int width, Limits limits) {
    const std::optional<int> number =
        s_.fields.GetInteger(place, width, limits, EnterOrEscape, DefaultOptions);
    // The typed entry is checked as well as the last key, so a field left blank does not overwrite
    // the old value.
    if (s_.fields.EntryStr().empty() || s_.keys.LastKey() == Key::Escape) return std::nullopt;
    return number;
  }

  std::optional<KeyCode> AskKey(Point place, const KeySet& choices) {
    screen_.S_GotoXY(place);
    const KeyCode key = s_.keys.GetCommandKey({choices, EnterOrEscape}, EchoUpperBeep);
    if (!choices.Has(key)) return std::nullopt;
    return key;
  }

  void Edit(Point place, const TextEntry& entry) {
    if (const auto text = AskText(place, entry.field.Capacity(), entry.allowed, entry.terminators))
      record_.Set(entry.field, *text);
  }

  void Edit(Point place, const NumberEntry& entry) {
    if (const auto number = AskNumber(place, entry.width, entry.limits)) record_.Set(entry.field, *number);
  }

  void Edit(Point place, Bool field) {
    const bool answer = s_.keys.GetYesNo(place, Key::Escape, DefaultOptions);
    if (answer != record_.Get(field)) record_.Set(field, answer);
  }

  void EditBidNum() {
    const std::optional<int> bid = AskNumber({12, 3}, 4, {1, 9999});
    if (!bid) return;
    // Bid 7 gives BidNum 7 and BidStr 0007. BidStr has to be set before GBP is given it, or
    // CurWrkVol would follow the old bid.
    record_.Set(Rec::BidNum, *bid);
    record_.Set(Rec::BidStr, ZeroPad4(IntToStr(*bid)));
    record_.Set(Rec::CurWrkVol, s_.sysdata.GBP(record_.Get(Rec::BidStr)));
  }

  void EditBidStr() {
    if (const auto digits = AskText({12, 4}, 4, DigitKeys)) record_.Set(Rec::BidStr, ZeroPad4(*digits));
  }

  void EditMachine() {
    if (const auto key = AskKey({51, 9}, "A234567")) record_.Set(Rec::Machine, *key == 'A' ? 0 : *key - '1');
  }

  void EditPriceService() {
    constexpr std::string_view kChoices = "NTAHG";
    const std::optional<KeyCode> key = AskKey({50, 12}, kChoices);
    if (!key) return;
    // The position of the letter is the number stored: N is 0, T 1, A 2 and H 3. G is found at 4
    // and brought down to 3, so the toggle has to carry the difference. The toggle is set for
    // every choice, so that leaving Grinnell also clears it.
    record_.Set(Rec::PriceService, std::min(static_cast<int>(kChoices.find(*key)), kHarrisonOrGrinnell));
    record_.Switch(Toggle::Grinnell, key == 'G');
    s_.sysdata.SetToggle(Toggle::Grinnell, key == 'G');
  }

  // These two commands work on files, not on record_. The editor draws over the page, and Run
  // draws it again afterwards.
  void EditAnyFile() { EditWhatFile(s_); }
  void EditConfigFile() { EditTextFile(s_, Concat(s_.sysdata.GetPath("DATA"), kConfigFileName), "="); }

  void EditCurWrkVol() {
    const auto typed = AskText({35, 4}, Rec::CurWrkVol.Capacity(), WritableKeys, EnterOrEscape,
                               Option::Upper | Option::Backslash);
    if (!typed) return;
    // The path is stored first and only then compared with the usual one for the bid, so the
    // warning does not undo it.
    record_.Set(Rec::CurWrkVol, WithBackslash(*typed));
    const std::string usual = s_.sysdata.GBP(record_.Get(Rec::BidStr));
    if (record_.Get(Rec::CurWrkVol) != usual)
      s_.errors.ErrorBox("Warning: path is not the default for the current bid: " + usual, Severity::Warning);
  }

  void SetUpPrinter() {
    // Stores all the edits made so far, not just the printer's, before the menu opens.
    s_.sysdata.MustPutSys(record_);
    if (!s_.printer_menus.PrtCntrl())
      s_.errors.ErrorBox("Zudariv: Error with setting printer. ", Severity::Warning);
  }

  void TestCurrentPrinter() {
    if (!TestPrinter(s_.printers, s_.outputs))
      s_.errors.ErrorBox("Zudariv: Error with printer. ", Severity::Warning);
  }

  // first_toggle_ is only ever 0 or 64. Draw's hint and the limits in EditToggles rely on that.
  void ShowLowerHalf() { first_toggle_ = 0; }
  void ShowUpperHalf() { first_toggle_ = kTogglesShown; }

  void EditToggles() {
    const int last_toggle = first_toggle_ + kTogglesShown - 1;
    screen_.S_GotoXY(0, screen_.S_WhereY() + 2);
    screen_.S_Write("Enter a number ", first_toggle_, "..", last_toggle,
                    " to toggle it's value (<cr> to quit): ");
    const Point place = screen_.S_WhereXY();
    const Limits limits{static_cast<double>(first_toggle_), static_cast<double>(last_toggle)};
    // Each number flips its toggle at once, so ending with Enter or Escape takes nothing back. The
    // limits keep n to the half on the screen, such as 64 to 127, and S_ClrEol wipes the typed
    // number for the next question.
    while (const std::optional<int> n = AskNumber(place, 3, limits)) {
      record_.Set(Rec::Toggles[*n], !record_.Get(Rec::Toggles[*n]));
      DrawToggles();
      screen_.S_ClrEol(place.x, place.y);
    }
  }

  Services& s_;
  ShadowScreen& screen_;
  Rec record_;
  Page page_ = Page::Bid;
  int first_toggle_ = 0;
};

}  // namespace

std::optional<SysInfoRec> EditRecord(Services& s, const SysInfoRec& record) {
  return RecordEditor(s, record).Run();
}

}  // namespace kv
