/*
 * An interactive tool that shows, edits, searches and relinks the records of a map file. After the
 * warning is accepted, Debugger reads one key at a time and finds the command for it in a table.
 * The commands work together through the open map and a DebugState: selecting a category sets the
 * chain's first record and count, which the index walk uses, and showing a record sets the one
 * that comes next. Edits go to the file one field at a time.
 */
#include "programs/tabtools/tabdebug.h"

#include <array>

#include "programs/tabtools/debug_console.h"
#include "programs/tabtools/field_editor.h"
#include "programs/tabtools/raw_map.h"
#include "programs/tabtools/record_display.h"

namespace kv::tabtools {
namespace {

constexpr int kFileRow = 3;
constexpr int kFirstRecordRow = 5;
// Rows 5 to 23 make 19, enough for the longest display, a heading and 17 rows of categories.
constexpr int kLastRecordRow = 23;
constexpr int kHighestNextRecord = 8191;
// Used as the count for the empty chain, for which none is read. It lets the index walk take any
// count up to this number.
constexpr int kUncounted = 32767;

// In the editor of records 0 and 1, the entries behind the categories.
constexpr int kLeaveEntry = 64;
constexpr int kOwnFieldEntry = 65;

// With no chain selected the count is 0, so the index walk refuses every positive count.
struct DebugState {
  std::string file_name = "No file open";
  int current_record = 0;  // the one that N showed last, and E edits
  int next_record = 0;
  int first_record = 0;  // of the selected chain
  int count = 0;         // of the selected chain
};

// A map that may not be written can still be looked at.
Io<RawMap> OpenRawMap(FileSystem& files, std::string_view path) {
  // Only a refusal of write access leads to a second try, for reading alone. Other errors, such as
  // a missing file, go back to the caller as they are. On a map opened for reading, commands that
  // write end in a run-time error.
  Io<RawMap> map = RawMap::Open(files, path, OpenMode::Update);
  const bool read_only =
      !map && (map.Error() == IoError::AccessDenied || map.Error() == IoError::WriteProtected);
  return read_only ? RawMap::Open(files, path, OpenMode::Read) : std::move(map);
}

std::string ReadErrorText(int n, IoError error) {
  if (n == MapHeader::kNumber) return Concat("Error reading record 0.  ReGetIoresult = ", error);
  return n == MapControl::kNumber ? Concat(error)
                                  : Concat("Error reading Record # ", n, ". Ioresult = ", error);
}

class Debugger {
 public:
  Debugger(Services& s, DebugConsole& user) : s_(s), user_(user) {}

  // The file name and the command rows are written again on each pass, since a command may have
  // cleared or overwritten them.
  void CommandLoop() {
    ClearScreen();
    while (true) {
      user_.WriteRow(kFileRow, "File Open: ", state_.file_name);
      user_.WriteRow(0, "Commands: O(pen file, C(ategory select, S(et, N(ext, E(dit, ");
      user_.WriteRow(1, "I(ndex, R(ead, M(emory, F(ix, L(ookfor, Q(uit, icaT ");
      const KeyCode key = user_.ReadChoice(" CEFILMNOQRST", Option::Echo | Option::Upper);
      if (key == 'Q') return;
      Obey(key);
    }
  }

 private:
  enum class Needs { Nothing, Map };

  // A command marked Needs::Map may use `map_` without a test, because Obey has made it already.
  // One that uses the map but is marked Nothing must test for itself, as N does through
  // ShowRecord.
  struct Command {
    KeyCode key;
    Needs needs;
    void (Debugger::*run)();
  };

  void Obey(KeyCode key) {
    static constexpr auto kCommands = std::to_array<Command>({
        {' ', Needs::Nothing, &Debugger::ClearScreen},
        {'C', Needs::Map, &Debugger::SelectCategory},
        {'E', Needs::Map, &Debugger::Edit},
        {'F', Needs::Map, &Debugger::FixMap},
        {'I', Needs::Map, &Debugger::IndexWalk},
        {'L', Needs::Map, &Debugger::LookForLinks},
        {'M', Needs::Nothing, &Debugger::ShowMemory},
        {'N', Needs::Nothing, &Debugger::ShowNext},
        {'O', Needs::Nothing, &Debugger::OpenMapFile},
        {'S', Needs::Nothing, &Debugger::SetNext},
        {'T', Needs::Map, &Debugger::LookForCategory},
    });
    const auto command = std::ranges::find(kCommands, key, &Command::key);
    if (command == kCommands.end()) return;
    if (command->needs == Needs::Nothing || map_) return (this->*command->run)();
    user_.Prompt("No File open.  Hit any char.");
    s_.keyboard.ReadKey();
  }

  void ClearScreen() { s_.crt.Crt_ClrScr(); }

  void WriteLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) s_.console.WriteLn(line);
  }

  // Enter alone chooses the master map, and C the map of the current bid. A typed name is put in
  // upper case.
  std::string AskForMapName() {
    const std::string master = Concat(s_.sysdata.GetPath("MASTERTAB"), kMasterMapName);
    s_.crt.Crt_ClrEolAt(11, kFileRow);
    s_.console.Write("(<cr> = ", master, ", C<cr> = current bid's)");
    const std::string name = UpStr(user_.ReadText());
    if (name.empty()) return UpStr(master);
    return name == "C" ? UpStr(s_.sysdata.MustGetSys().BidFile("TM", ".MAP")) : name;
  }

  void OpenMapFile() {
    // The old map is let go before the name is asked for. If the new one doesn't open, none is
    // open, and the commands that need one are refused.
    map_.reset();
    const std::string name = AskForMapName();
    Io<RawMap> opened = OpenRawMap(s_.files, name);
    state_.file_name = opened ? name : "No File Open.";
    if (opened) {
      map_ = *std::move(opened);
      return;
    }
    // Worked out anew at each use, because the message and the user's Enter move the cursor in
    // between.
    const auto row_above = [this] { return s_.console.WhereY() - 2; };
    user_.WriteRow(row_above(), "Cannot open ", name, ", Ioresult = ", opened.Error(), " Press <cr>");
    user_.ReadText();
    s_.crt.Crt_ClrLine(row_above());
  }

  void SelectCategory() {
    user_.Prompt("Enter Category: (E for empties) ");
    const std::string answer = UpStr(Trim(user_.ReadText(10)));
    const MapRecord control = map_->Read(MapControl::kNumber);
    if (answer == "E") return Select("Empties ", control.Get(MapControl::Empty), kUncounted);

    const std::int64_t typed = ReadNumber(answer);
    // The test is made on the 64-bit number, before it is narrowed. An answer of 70 or -1 gives
    // category 0, and as that differs from what was typed, the user is told.
    const int ic = typed >= 0 && typed < kMostCategories ? static_cast<int>(typed) : 0;
    if (ic != typed) user_.Prompt(typed, " is out of range and defaults to 0");
    Select(PadLeft(IntToStr(ic), 3), map_->Read(MapHeader::kNumber).Get(MapHeader::cat_head[ic]),
           control.Get(MapControl::cat_count[ic]));
  }

  // Points next_record at the head too, so that N starts at the beginning of the chain. The count
  // is the one stored in the map, not one taken by following the links.
  void Select(std::string_view chain, int first, int count) {
    state_.first_record = state_.next_record = first;
    state_.count = count;
    user_.WriteRow(kFileRow, "Selected category: ", chain,
                   ",  Number of records: ", PadLeft(IntToStr(count), 3), ",  First record # ",
                   PadLeft(IntToStr(first), 3));
  }

  void SetNext() {
    user_.Prompt("Set: N(ext, C(ategory data, Q(uit");
    if (user_.ReadChoice({EnterOrEscape, "CNQ"}, Option::Upper) != 'N') return;
    while (true) {
      user_.Prompt("Enter the next record to be read: ");
      // A refused number stands here only until the next answer replaces it; the loop ends with
      // one from 0 to 8191.
      state_.next_record = static_cast<int>(user_.ReadIntLine(5));
      if (state_.next_record >= 0 && state_.next_record <= kHighestNextRecord) return;
      user_.Tell(state_.next_record, " Is out of range.");
    }
  }

  // Gives the record, unless it cannot be read.
  std::optional<MapRecord> ShowRecord(int n) {
    // Goes from the bottom up, so the first record row is cleared last. The lines that follow are
    // written from wherever the cursor then stands.
    for (int row = kLastRecordRow; row >= kFirstRecordRow; --row) s_.crt.Crt_ClrLine(row);
    // TryRead gives the error back, so a bad record number leads to a message and not to a
    // run-time error. Without an open map the error is NotOpen.
    const Io<MapRecord> record = map_ ? map_->TryRead(n) : IoError::NotOpen;
    if (!record) {
      user_.Tell(ReadErrorText(n, record.Error()));
      return std::nullopt;
    }
    WriteLines(RecordLines(n, *record));
    return *record;
  }

  // Records 0 and 1 have no next_rec, so showing them leaves next_record alone. On a chain of 5
  // and 8, N shows 5, then 8, whose link is 0, then record 0, and stays there.
  void ShowAndFollow(int n) {
    const std::optional<MapRecord> record = ShowRecord(n);
    if (record && n >= mtab_info::kFirstNumber) state_.next_record = record->Get(mtab_info::next_rec);
  }

  void ShowNext() {
    state_.current_record = state_.next_record;
    ShowAndFollow(state_.current_record);
  }

  // An answer of 3 asks for the third record on the chain, -12 for record 12 wherever it stands.
  void IndexWalk() {
    user_.Prompt("Enter count or (-rec_num) ");
    const std::string answer = Trim(user_.ReadText(5));
    const bool by_number = answer.starts_with('-');
    const ChainTarget target{by_number, ReadNumber(Mid(answer, by_number ? 1 : 0))};
    // NthOnChain needs a count of 1 or more. The stored count, tested next, also limits how often
    // a walk can go round a circle.
    if (!by_number && target.n <= 0) return;
    if (!by_number && target.n > state_.count) return user_.Tell(target.n, " is greater than ", state_.count);

    if (const Result<int> found = FindOnChain(*map_, state_.first_record, target))
      ShowAndFollow(*found);
    else
      user_.Tell(found.Message());
  }

  // Until N has been used the current record is 0, so E then edits the header.
  void Edit() {
    const int n = state_.current_record;
    if (n == MapHeader::kNumber) return EditReserved(n, MapHeader::cat_head, MapHeader::Num_recs, "num_recs");
    if (n == MapControl::kNumber) return EditReserved(n, MapControl::cat_count, MapControl::Empty, "empty");
    EditTableRec(n);
  }

  // The record is read once and the changes gather in this copy, which is written whole after each
  // field.
  void EditTableRec(int n) {
    MapRecord record = map_->Read(n);
    while (true) {
      user_.Prompt("Edit: A.. P, esc leaves: ");
      const KeyCode key = user_.ReadChoice({EnterOrEscape, KeySet::Range('A', 'P')}, Option::Upper);
      if (EnterOrEscape.Has(key)) return;
      user_.Prompt("Enter new value ");
      EditTableField(user_, record, key);
      SaveAndShow(n, record);
    }
  }

  // One editor for both reserved records. They differ in what the category numbers stand for,
  // chain heads or counts, and in the one further field, which is entry 65.
  void EditReserved(int n, Array<Int16, 0, kMostCategories - 1> by_category, Int16 own_field,
                    std::string_view own_name) {
    MapRecord record = map_->Read(n);
    while (true) {
      user_.Prompt("Edit: (record = ", n, ") 0..63, 64 leaves, or  65 = ", own_name, ' ');
      const std::int64_t entry = user_.ReadIntLine();
      if (entry == kLeaveEntry) return;
      // Asks again for a number outside the range. As 64 has returned already, what gets past here
      // is a category from 0 to 63 or the entry 65.
      if (entry < 0 || entry > kOwnFieldEntry) continue;
      user_.Prompt("Enter new value: ");
      EditField(user_, record, entry == kOwnFieldEntry ? own_field : by_category[static_cast<int>(entry)]);
      SaveAndShow(n, record);
    }
  }

  // Each change is committed before the next question, so leaving an editor has nothing to save
  // and can't take anything back. The record is then read anew, so the screen shows what the file
  // holds.
  void SaveAndShow(int n, const MapRecord& record) {
    map_->Write(n, record);
    Checked(map_->Commit());
    ShowRecord(n);
  }

  void LookForLinks() { LookFor(Search::PointingTo, "Look for recs pointing to what rec? (0 quits) "); }
  void LookForCategory() { LookFor(Search::InCategory, "Look for recs in what ic? (0 quits) "); }

  // 0 is the way out, so it is never passed on as a value to search for.
  void LookFor(Search search, std::string_view question) {
    ClearScreen();
    while (true) {
      s_.console.Write(question);
      const std::int64_t value = user_.ReadIntLine();
      if (value == 0) return ClearScreen();
      WriteLines(SearchMap(*map_, search, value));
    }
  }

  void ShowMemory() {
    user_.Tell("Memory:  Maxavail= ", s_.memory.MaxAvail(), " Memavail= ", s_.memory.MaxAvail());
  }

  void FixMap() {
    ClearScreen();
    s_.console.Write("Have you backed up the file? ");
    const KeyCode key = user_.ReadChoice({EnterOrEscape, "NY"}, Option::Upper);
    s_.console.WriteLn();
    if (key != 'Y') return;

    // Offered as the default, but a different number can be typed if the header's own count is
    // wrong.
    const int num_recs = map_->Read(MapHeader::kNumber).Get(MapHeader::Num_recs);
    ClearScreen();
    s_.console.Write("Fix how many records (<CR> for ", num_recs, "): ");
    const std::string answer = Trim(user_.ReadText(9));
    const auto account = RelinkMap(*map_, answer.empty() ? num_recs : ReadNumber(answer));
    // The words "Nothing was changed" hold because RelinkMap gives back a failure only before its
    // first write. A write that goes wrong is a run-time error and doesn't come here.
    if (!account) return user_.Tell(account.Message(), " Nothing was changed.");
    WriteLines(*account);
    s_.console.Write("Update was successful.");
  }

  Services& s_;
  DebugConsole& user_;
  std::optional<RawMap> map_;
  DebugState state_;
};

bool Welcome(Services& s, DebugConsole& user) {
  s.crt.Crt_ClrScr();
  s.console.WriteLn();
  s.console.WriteLn("Welcome to the Table Manager Debugging Tool.");
  s.console.WriteLn();
  s.console.WriteLn("This is an extremely dangerous system level utility.  This is ");
  s.console.WriteLn("not a normal part of the Korvane System.  This utility should ");
  s.console.WriteLn("not be invoked if the host has Table Manager files open.");
  s.console.WriteLn();
  s.console.Write("Do you want to be here [Y/N] ");
  return user.ReadChoice("NY", Option::Upper) == 'Y';
}

}  // namespace

void TabDebugMain(Services& s) {
  DebugConsole user(s.console, s.keyboard, s.crt);
  // The Debugger is a temporary, so it and its map are gone before the next question is put. That
  // question comes even if the user declined at the welcome.
  if (Welcome(s, user)) Debugger(s, user).CommandLoop();

  s.crt.Crt_ClrScr();
  s.console.WriteLn();
  s.console.Write("Refresh Scrnio? [Y/N]: ");
  if (user.ReadChoice({EnterOrEscape, " NY"}, Option::Upper) == 'Y') s.screen.Repaint();
}

}  // namespace kv::tabtools
