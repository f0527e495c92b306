#include "programs/ssrestor/ssrestor.h"

#include "common/paths.h"
#include "common/text.h"
#include "programs/ssrestor/release_disk.h"
#include "programs/ssrestor/run_zip.h"
#include "screen/report_guard.h"

namespace kv {
namespace {

constexpr std::string_view kPleaseWait = "Please Wait...";

enum class Destination { Master, CurrentBid };

std::string MasterPath(Services& s) { return Concat(s.sysdata.GetPath("SSMASTER"), MasterSheetName); }
std::string BackupPath(Services& s) { return s.sysdata.GetPath("SSMASTER") + "MASBAK.WK1"; }

// Nothing after Escape, or when nothing is entered.
std::optional<int> AskNumber(Services& s, int width, int highest, FieldOptions options = DefaultOptions) {
  const Limits limits{1, static_cast<double>(highest)};
  const std::optional<int> number =
      s.fields.GetInteger(s.screen.S_WhereXY(), width, limits, EnterOrEscape, options);
  return s.keys.LastKey() == Key::Escape ? std::nullopt : number;
}

bool Confirm(Services& s, std::string_view question) {
  s.screen.S_WriteLn();
  s.screen.S_Write(question);
  return s.keys.GetCommandKey({WritableKeys, EnterOrEscape}, EchoUpperBeep) == 'Y';
}

void RecoverMaster(Services& s) {
  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn("Warning! Recovering your old master spreadsheet will erase ");
  s.screen.S_WriteLn("         any changes made to your current master spreadsheet.");
  if (!Confirm(s, "Do you still want to recover your old master spreadsheet? (Y or N) ")) return;

  if (!s.futil.FileExists(BackupPath(s))) s.errors.FatalStop("Sorry, no old spreadsheet was found.");
  s.screen.StatusMessage(kPleaseWait);
  if (const int result = s.futil.FMove(BackupPath(s), MasterPath(s), Futil::Target::Replace); result != 0)
    s.errors.FatalStop("Error renaming your master spreadsheet.", result);
  s.errors.FatalStop("Ok, you now have your old spreadsheet back.");
}

void RemoveBackup(Services& s) {
  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn("This command will  remove  the backup  copy of your master ");
  s.screen.S_WriteLn("spreadsheet.   This  copy  is made whenever a  new release");
  s.screen.S_WriteLn("is installed.  The only reason to remove the copy would be");
  s.screen.S_WriteLn("to protect yourself from you  (or another user) accidently");
  s.screen.S_WriteLn("restoring the  old copy over  the new  copy  with option 3.");
  if (!Confirm(s, "Do you still want to remove your old master spreadsheet? (Y or N) ")) return;

  s.screen.StatusMessage(kPleaseWait);
  if (const Io<> erased = s.futil.EraseFile(BackupPath(s)); !erased && s.futil.FileExists(BackupPath(s)))
    s.errors.FatalStop("Unable to remove " + BackupPath(s), erased.Error());
}

std::optional<SampleSheet> ChooseSample(Services& s, const std::vector<SampleSheet>& samples) {
  s.screen.S_ClrScr();
  s.screen.S_WriteLn("   The following sample Final Estimate Summary Spreadsheets", " are available:");
  s.screen.S_WriteLn();
  int count = 0;
  for (const SampleSheet& sample : samples)
    s.screen.S_WriteLn(PadRight(Concat(++count, '.'), 4), sample.description);

  s.screen.S_ClrLine(s.screen.ErrorLine());
  s.screen.S_Write("Please enter the number of the Summary you want and ", "then a <cr>, (<esc> quits)");
  // The question leaves two columns, which hold two digits only when they are typed from the left.
  const std::optional<int> number = AskNumber(s, 2, count, DefaultOptions | Option::Realign);
  s.screen.S_WriteLn();
  if (!number) return std::nullopt;
  return samples.at(*number - 1);
}

std::optional<Destination> ChooseDestination(Services& s, const SampleSheet& sample, const SysInfoRec& sys) {
  s.screen.S_ClrScr();
  s.screen.S_WriteLn("You've\tchosen to restore ", sample.description, '.');
  s.screen.S_WriteLn("Do you want to copy this sample spreadsheet to: ");
  s.screen.S_WriteLn("   1.  Master Summary or");
  s.screen.S_WriteLn("   2.  Current Bid's Summary (", StripZeros(sys.Get(SysInfoRec::BidStr)), ") ?");
  s.screen.S_WriteLn();
  s.screen.S_Write("Please enter 1, 2 or <esc> to quit. ");
  const std::optional<int> number = AskNumber(s, 1, 2);
  s.screen.StatusMessage(kPleaseWait);
  if (!number) return std::nullopt;
  return number == 1 ? Destination::Master : Destination::CurrentBid;
}

void MustCopy(Services& s, std::string_view source, std::string_view target) {
  if (const Result<> copied = s.futil.FCopy(source, target); !copied) s.errors.FatalStop(copied.Message());
}

// Gives the path at which the archive's worksheet should now be. The work directory is held, when it could be
// reached, from before the unzip until the worksheet has been copied out of it.
std::string Unzip(Services& s, std::string_view archive, const Folder* held) {
  const std::string work_directory = s.sysdata.GetPath("TMP");
  const std::string copy = work_directory + "ZIP.OUT";
  const std::string name = Concat(JustName(archive), ".WK1");
  std::string worksheet = work_directory + name;
  // A sample may bear the name of one of the user's own spreadsheets.
  if (held != nullptr ? s.futil.HoldsData(*held) : s.futil.HoldsData(work_directory))
    s.errors.FatalStop(Concat("Unable to Unzip worksheet: ", work_directory, " holds your data."));
  MustCopy(s, archive, copy);

  // One left from earlier would pass for the archive's.
  while (s.futil.FileExists(worksheet))
    if (const Io<> erased = s.futil.EraseFile(worksheet); !erased)
      s.errors.FatalStop("Unable to remove " + worksheet, erased.Error());

  // The unzip writes into a directory made in TMP for this run alone, and held from the moment it is made, so
  // that no link swapped in for it can lead what the unzip writes, the worksheet's move or the erasing
  // elsewhere. The directory goes however the unzip ends.
  const Io<std::unique_ptr<PrivateFolder>> output = s.files.MakePrivateFolder(work_directory);
  if (!output) s.errors.FatalStop("Unable to Unzip worksheet", output.Error());
  PrivateFolder& folder = **output;
  try {
    const std::string program = s.sysdata.GetPath("TOOLS") + "PKUNZIP.EXE";
    RunZip(s, {.program = program, .options = {"-o"}, .paths = {copy, folder.Path()}},
           "Unable to Unzip worksheet");
    // The worksheet joins the archive's copy, where it is looked for. Without it there, nothing is found.
    if (const Io<> moved = s.files.Rename(folder.Path() + name, worksheet);
        !moved && moved.Error() != IoError::FileNotFound)
      s.errors.FatalStop("Unable to Unzip worksheet", moved.Error());
  } catch (...) {
    Ignore(s.futil.RemovePrivateFolder(folder));
    throw;
  }
  Ignore(s.futil.RemovePrivateFolder(folder));
  return worksheet;
}

void ShowTransferred(Services& s, Destination destination) {
  ShadowScreen& screen = s.screen;
  screen.S_ClrScr();
  screen.S_GotoXY(0, 3);
  screen.S_WriteLn("OK, the floppy's spreadsheet has been transferred to ");
  screen.S_WriteLn();
  if (destination == Destination::Master) {
    screen.S_WriteLn("your Master SpreadSheet.");
    screen.S_WriteLn("Remember that even though it is now your Master,");
  } else {
    screen.S_WriteLn("your current bid's spreadsheet.  ");
    screen.S_WriteLn("If you decide that you would like to use this spreadsheet as a ");
    screen.S_WriteLn("Master Spreadsheet, use the Bid Directory's  T(ransfer command to ");
    screen.S_WriteLn();
    screen.S_WriteLn("move the current bid's spreadsheet to your Master Spreadsheet. ");
    screen.S_WriteLn("Remember that even if you make it your Master Spreadsheet with T(ransfer, ");
    screen.S_WriteLn();
  }
  screen.S_WriteLn("it will not appear in any bid that has already had a report run.  ");
  screen.S_WriteLn("If you want to have the Master Spreadsheet copied into a bid which has already");
  screen.S_WriteLn("had a report run, use the second Report screen's Erase option #8 to erase");
  screen.S_WriteLn("the bid's spreadsheet.  Once you've done this for a current bid, the ");
  screen.S_WriteLn("Master Spreadsheet you just restored will be used in the bid.");
  screen.S_WriteLn("If you wish to print a copy of this screen, while holding ");
  screen.S_WriteLn("the key marked \"Ctrl\", press the \"P\"-key");
  screen.S_Write("Please press the space key to return to the Main Menu");
  s.keys.GetCommandKey(' ', Option::Beep);
}

void CopySample(Services& s, const std::vector<SampleSheet>& samples) {
  const SysInfoRec sys = s.sysdata.MustGetSys();
  const std::optional<SampleSheet> sample = ChooseSample(s, samples);
  const std::optional<Destination> destination = sample ? ChooseDestination(s, *sample, sys) : std::nullopt;
  if (!sample || !destination) s.errors.FatalStop("Ok, no copying will be done!");

  std::string source = s.sysdata.GetPath("FLOPPY") + sample->name;
  // A sample is taken only as it lies on the disk: a link there could stand for any file at all.
  if (!s.files.IsPlainFile(source)) s.errors.FatalStop("File Not Found: " + source);
  const bool zipped = UpStr(source).ends_with(".ZIP");
  const Io<std::unique_ptr<Folder>> work_directory = zipped
                                                         ? s.files.OpenFolder(s.sysdata.GetPath("TMP"))
                                                         : Io<std::unique_ptr<Folder>>(IoError::PathNotFound);
  if (zipped) source = Unzip(s, source, work_directory ? work_directory->get() : nullptr);
  MustCopy(s, source, destination == Destination::Master ? MasterPath(s) : sys.BidFile("FS", ".WK1"));
  ShowTransferred(s, *destination);
}

void GetSS(Services& s) {
  s.screen.StatusMessage(kPleaseWait);
  const Result<std::vector<SampleSheet>> samples = ReadSampleList(s.files, s.sysdata.GetPath("FLOPPY"));
  if (!samples) s.errors.FatalStop(samples.Message());
  CopySample(s, *samples);
}

void RestoreSpreadsheet(Services& s) {
  const ReportGuard guard(s.printing);
  s.sysdata.AllowNoBid();
  s.sysdata.MustGetSys();

  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn("Do you want to: ");
  s.screen.S_WriteLn();
  s.screen.S_WriteLn("    1. Recover your old (pre-update) Master Spreadsheet, or");
  s.screen.S_WriteLn("    2. Remove old (pre-update) Master Spreadsheet, or");
  s.screen.S_WriteLn("    3. Copy a Korvane sample spreadsheet from first release disk");
  s.screen.S_WriteLn();
  s.screen.S_Write("   Please enter 1, 2, 3, followed by a <cr> or <esc> to quit ");
  switch (AskNumber(s, 2, 3).value_or(0)) {
    case 1: return RecoverMaster(s);
    case 2: return RemoveBackup(s);
    case 3: return GetSS(s);
    default: return;
  }
}

}  // namespace

const ProgramMain SSRestoreMain(RestoreSpreadsheet, RunErrorReport{});

}  // namespace kv
