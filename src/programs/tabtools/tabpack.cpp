/*
 * Runs the table body compressor as one dialogue from start to finish. CompressBodies empties the
 * temporary directory, asks about backups, lets the user pick master or bid-specific tables and
 * opens the map and body for that choice. It then plans the packing from the old map, has
 * PackStore carry out the plan and shows what was saved. Refusal and success both leave through
 * ReturnToMenu, which throws Halt, so no step hands a cancel code back to its caller.
 */
#include "programs/tabtools/tabpack.h"

#include <algorithm>

#include "programs/tabtools/pack_store.h"
#include "programs/tabtools/table_kind.h"

namespace kv::tabtools {
namespace {

constexpr int kSortReserve = 5000;
// Accepted at the backup question in place of Y; it goes on by way of the choice of debug output.
constexpr KeyCode kDebugKey = Key::Ctrl('D');
constexpr KeySet kLetters{KeySet::Range('A', 'Z'), KeySet::Range('a', 'z')};
constexpr int kLongestDebugName = 15;
constexpr int kWidestBidIndent = 6;

// The tables that the user has chosen.
struct Choice {
  bool master = false;
  std::string title;
};

// Callers depend on this not returning: after a refusal they have no value to give back and no
// branch of their own.
[[noreturn]] void ReturnToMenu(ShadowScreen& screen) {
  screen.S_ClrScr();
  screen.S_GotoXY(19, 11);
  screen.S_Write("Returning to Main Menu.  Please wait...");
  throw Halt{0};
}

void StartCompressor(Services& s, Categories& categories) {
  if (!categories.I_Category()) s.errors.FatalStop("Error: Couldn't open category.");
  s.screen.S_ClrScr();
  s.screen.S_WriteLn(Blanks(21), "Korvane International");
  s.screen.S_WriteLn(Blanks(16), "Mechanical Table Body Compressor");
  s.screen.S_WriteLn();
  s.screen.S_WriteLn();
  // Has to come before the MergeSort and the new map are set up, because both are given paths in
  // TMP.
  s.futil.EmptyDir(s.sysdata.GetPath("TMP"));
}

TextWriter AskForDebugFile(Services& s) {
  const int row = s.screen.S_WhereY();
  while (true) {
    s.screen.S_ClrLine(row);
    s.screen.S_Write("Filename: ");
    // A letter that is typed: Delete and Insert do not stand for S and R here.
    s.keys.GetCommandKey(kLetters, NoKeys, Option::Echo | Option::Beep);
    // The prompt before this has already read and echoed the first letter. Without ReadFirstKey,
    // GetLine takes that letter over as the start of the name, so it counts towards the 15
    // characters. Option::Backslash lets a backslash into the name instead of leaving it to end
    // the field.
    const std::string name = s.fields.GetLine(kLongestDebugName, {kLetters, DigitKeys, ".:\\_"}, Key::Enter,
                                              Option::Echo | Option::Beep | Option::Backslash);
    s.screen.S_WriteLn();
    s.screen.StatusMessage("");
    Io<TextWriter> file = s.outputs.Rewrite(name);
    if (file) {
      // Wipes the filename prompt, so that the caller carries on at the row where it stood.
      s.screen.S_ClrLine(row);
      return *std::move(file);
    }
    s.screen.StatusMessage(Concat("Error in opening file: Ioresult = ", file.Error()), true);
  }
}

void AskForDebugOutput(Services& s, PackProgress& progress) {
  s.screen.S_WriteHi("Debug to S(creen, P(rinter, F(ile or <esc> ? ");
  const KeyCode key = s.keys.GetCommandKey({Key::Escape, "FPS"}, EchoUpperBeep);
  s.screen.S_WriteLn();
  switch (key) {
    case 'S': return progress.DebugToScreen();
    case 'P': return progress.DebugTo(Checked(s.outputs.Rewrite(kPrinterName)));
    case 'F': return progress.DebugTo(AskForDebugFile(s));
    default: ReturnToMenu(s.screen);
  }
}

// Returns only if the user goes on, with the cursor where it was.
void AskForBackup(Services& s, PackProgress& progress) {
  const int row = s.screen.S_WhereY();
  s.screen.S_WriteLn("  This program compresses your tables, eliminating unused space.");
  s.screen.S_WriteLn("  (This unused space is the result of deleting tables.)");
  s.screen.S_WriteLn();
  s.screen.S_Write("Have you backed up your tables (Y / N) ? ");
  const KeyCode key = s.keys.GetCommandKey({kDebugKey, EnterOrEscape, "NY"}, EchoUpperBeep);
  s.screen.S_ClrScr();
  s.screen.S_GotoXY(0, row);
  if (key == kDebugKey)
    AskForDebugOutput(s, progress);
  else if (key != 'Y')
    ReturnToMenu(s.screen);
  s.screen.S_ClrLine(row);
}

Choice AskWhichTables(Services& s, const SysInfoRec& sys) {
  const std::string bid = Concat(sys.Get(SysInfoRec::BidNum), ", ", sys.Get(SysInfoRec::ProjName));
  s.screen.S_WriteHi("Compress:  M(aster tables");
  s.screen.S_WriteLn();
  s.screen.S_WriteLn();
  s.screen.S_WriteHi("           B(id-specific tables for Bid ");
  s.screen.S_WriteLn(bid);
  s.screen.S_WriteLn();
  s.screen.S_Write("           or <esc> to quit ?");
  const KeyCode key = s.keys.GetCommandKey({Key::Escape, "BM"}, EchoUpperBeep);
  // Past this line the key is M or B, so whatever is not M means the bid's tables.
  if (key == Key::Escape) ReturnToMenu(s.screen);
  s.screen.S_WriteLn();
  if (key == 'M') return {true, Blanks(19) + "- Compressing Master Tables -"};

  const std::string title = Concat("- Compressing Bid-specific Tables for Bid ", bid, " -");
  // The indent shrinks when the title leaves less room: a title 4 columns short of the screen
  // width is indented by 4, a short one by 6.
  return {false, Blanks(std::min(kWidestBidIndent, ShadowScreen::kColumns - Length(title))) + title};
}

// A missing body file is not created.
bool M_Open_Byte(FileSystem& disk, int ic, PackFiles& files) {
  Io<std::unique_ptr<File>> body = disk.Open(files.old_map.BodyName(ic), OpenMode::Update);
  if (!body) return false;
  files.body = *std::move(body);
  return true;
}

// Takes the place of the menu, which began at `top`.
void ShowTitle(ShadowScreen& screen, std::string_view title, int top) {
  // Goes upward so that the last line cleared is `top`, which is where the title is then written.
  for (int row = screen.S_WhereY() - 1; row >= top; --row) screen.S_ClrLine(row);
  screen.S_WriteLn(title);
  screen.S_WriteLn();
  screen.S_Write("Scanning table bodies:");
  // The heading was written without a line end, so the window begins on the heading's own row.
  screen.S_SetWindow(screen.S_WhereY(), screen.StatusLine() - 2);
}

Choice Open_Files(Services& s, const Categories& categories, PackFiles& files) {
  constexpr std::string_view kNotOpened = "Open_Files: error calling M_OpenMap or M_Open_Byte";
  const Result<SysInfoRec> sys = s.sysdata.GetSys();
  if (!sys) {
    TmdError(s.errors, "Open_Files:  error in Getsys");
    // The code counts on FatalStop not returning, as *sys is read further down.
    s.errors.FatalStop(kNotOpened);
  }
  const int top = s.screen.S_WhereY();
  const Choice choice = AskWhichTables(s, *sys);
  const auto ic = choice.master ? NonSpecificIC(categories, s.errors) : SpecificIC(categories, s.errors);
  const std::string new_map = s.sysdata.GetPath("TMP") + "NEWMAP";
  // The order matters. The category is read only if one was found, and the old map is opened
  // before M_Open_Byte asks it for the name of the body file. The first step that fails skips the
  // rest, so the new map is not set up unless the old map and body are open.
  const bool opened = ic && files.old_map.M_OpenMap(*ic) && M_Open_Byte(s.files, *ic, files) &&
                      files.new_map.Strange_Map(*ic, new_map, new_map);
  if (!opened) s.errors.FatalStop(kNotOpened);
  ShowTitle(s.screen, choice.title, top);
  return choice;
}

void ShowOutcome(ShadowScreen& screen, const Choice& choice, const PackPlan& plan, std::int64_t old_size) {
  const std::int64_t saved = old_size - plan.PackedSize();
  for (int line = 0; line < 3; ++line) screen.S_WriteLn();
  screen.S_WriteLn("Compressing completed.");
  screen.S_WriteLn();
  screen.S_WriteLn("      Number of tables removed: ", plan.tables_removed);
  screen.S_Write("      ", choice.master ? "Master" : "Bid-specific", " tables reduced by: ");
  // Shrinking from 200000 to 150000 bytes saves 50000, which gives 25. When nothing was saved the
  // result is 0, and the division is not reached with an old size of 0.
  screen.S_WriteReal(saved > 0 ? static_cast<double>(saved) * 100 / static_cast<double>(old_size) : 0, 0);
  screen.S_WriteLn("%     ");
}

void CompressBodies(Services& s) {
  Categories categories(s.files, s.sysdata, s.memory, s.errors);
  StartCompressor(s, categories);
  // The sort is built only after StartCompressor has emptied the directory that it is given.
  MergeSort sort(s, s.sysdata.GetPath("TMP"), kSortReserve);

  PackProgress progress(s.screen);
  AskForBackup(s, progress);
  PackFiles files{.old_map{s.files, s.sysdata, categories, s.errors},
                  .new_map{s.files, s.sysdata, categories, s.errors}};
  const Choice choice = Open_Files(s, categories, files);

  // Read before PackStore runs, because the plan and the percentage shown at the end are both
  // measured against the size before packing.
  const std::int64_t old_size = Checked(files.body->Size());
  const PackPlan plan = PlanPacking(s, files.old_map, files.new_map, old_size, sort, progress);
  PackStore(s, files, plan, progress);

  if (old_size == 0) TmdError(s.errors, "Close_Files: error in F_Length");
  ShowOutcome(s.screen, choice, plan, old_size);
  progress.ShowTotals(plan.bytes_freed, plan.bytes_in_use);
  s.screen.S_GotoXY(0, s.screen.StatusLine());
  s.screen.S_Write("Press <cr> to return to Main Menu ...");
  // Holds the results on the screen, since ReturnToMenu clears it at once.
  s.keys.GetCommandKey(EnterOrEscape, Option::Beep);
  ReturnToMenu(s.screen);
}

}  // namespace

// A const at namespace scope would be private to this file, but the extern declaration in the
// header makes it visible to main.
const ProgramMain CompressTables(CompressBodies, RunErrorReport{});

}  // namespace kv::tabtools
