/*
 * Opens the system record for editing and stores the result. When the record's file is missing,
 * MakeSysInfo offers to make a new one and the session ends there, whether it was made or not.
 * Otherwise SysEditMain reads the record, passes it to EditRecord and writes back what that
 * returns.
 */
#include "programs/sysedit/sysedit.h"

#include "common/whole_file.h"
#include "programs/sysedit/record_editor.h"

namespace kv {
namespace {

void MakeSysInfo(Services& s, const std::string& path) {
  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn("ZudaRiv: ", path, " not found.");
  s.screen.S_Write("Do you want to make a new SYSINFO.DAT? (y/n) ");
  const KeyCode answer = s.keys.GetCommandKey({Key::Escape, "YN"}, UpperBeep);
  s.screen.S_WriteLn();
  if (answer != 'Y') return;

  const Io<std::unique_ptr<File>> file = s.files.Open(path, OpenMode::Replace);
  if (!file) s.errors.FatalStop("Error rewriting " + path, file.Error());
  Checked(WriteWhole(**file, SysInfoRec::New().View()));
  s.screen.S_WriteLn();
  s.screen.S_Write("OK, it's made! You'll need to make a bid current. Press <ENTER>");
  s.keys.GetCommandKey(EnterOrEscape, Option::Beep);
}

}  // namespace

void SysEditMain(Services& s) {
  s.sysdata.AllowNoBid();
  const std::string path = Concat(s.sysdata.GetPath("DATA"), kSysInfoFileName);
  if (!s.futil.FileExists(path)) return MakeSysInfo(s, path);

  // A bad printer file is reported, but once the box returns the record can still be edited.
  if (const Result<> checked = s.printers.CheckPrFile(); !checked)
    s.errors.ErrorBox(checked.Message(), Severity::Fatal);
  s.screen.S_SetWindow(0, ShadowScreen::kRows - 1);
  s.screen.S_ClrScr();
  // A record that cannot be read aborts the session: past Ctrl-A at the box, no page is shown and nothing
  // is saved.
  std::optional<SysInfoRec> edited;
  if (const Result<SysInfoRec> record = s.sysdata.GetSys())
    edited = EditRecord(s, *record);
  else
    s.errors.ErrorBox(record.Message(), Severity::Fatal);
  s.screen.S_GotoXY(0, s.screen.S_WhereY() + 2);
  s.screen.S_Write("Exit, stage left...");
  // After an aborted session edited is empty, and the record is not written here.
  if (edited) s.sysdata.MustPutSys(*edited);
}

}  // namespace kv
