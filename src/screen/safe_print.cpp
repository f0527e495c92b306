/*
 * Sends report text to the printer or a file and asks the user what to do when that fails. A
 * report opens its output at the first text, through StartPrinter, and passes each write and the
 * close through Attempt to Persist, which repeats the operation for as long as the user says to
 * try again. Giving up sets printing_off_ in the shared SafePrint, so later reports get no output
 * either, while the report at hand marks itself suppressed.
 */
#include "screen/safe_print.h"

#include "screen/printer_fault.h"

namespace kv {
namespace {

std::string PrinterRow(const ShadowScreen& screen, int row) {
  return TrimRight(screen.TextAt({0, row}, ShadowScreen::kColumns));
}

}  // namespace

std::optional<TextWriter> SafePrint::StartPrinter() {
  // Latches: turning the toggle off again later does not bring printing back.
  if (sysdata_.GetToggle(Toggle::PrintingDisabled)) printing_off_ = true;
  if (printing_off_) return std::nullopt;

  const std::string status = PrinterRow(screen_, screen_.StatusLine());
  std::optional<TextWriter> writer;
  Persist([&]() -> Io<> {
    // Asked inside the repeated operation, so after a failure the user can name another file.
    const std::string name =
        sysdata_.GetToggle(Toggle::PrintToFile) ? AskFileName() : std::string(kPrinterName);
    screen_.StatusMessage("Starting Printer");
    Io<TextWriter> opened = outputs_.Rewrite(name);
    if (!opened) return opened.Error();
    writer.emplace(*std::move(opened));
    return {};
  });
  screen_.StatusMessage(status);
  return writer;
}

bool SafePrint::Persist(const std::function<Io<>()>& operation) {
  while (true) {
    const Io<> outcome = operation();
    if (outcome) return true;
    if (!PrinterWarning(outcome.Error())) return false;
  }
}

std::string SafePrint::AskFileName() {
  const Point cursor = screen_.S_WhereXY();
  screen_.S_ClrLine(screen_.StatusLine());
  screen_.S_Write(" Toggle 0 is on! Print to what file? ");
  std::string name =
      fields_.GetLineAt(screen_.S_WhereXY(), 40, WritableKeys, Key::Enter, Option::Echo | Option::Backslash);
  screen_.S_GotoXY(cursor);
  return name;
}

// True to try again.
bool SafePrint::PrinterWarning(IoError error) {
  const Point cursor = screen_.S_WhereXY();
  const std::string error_row = PrinterRow(screen_, screen_.ErrorLine());
  const std::string status_row = PrinterRow(screen_, screen_.StatusLine());
  KeyCode key = 0;
  do {
    screen_.LineMsg("WARNING: " + PrinterFaultText(error), screen_.ErrorLine());
    screen_.S_ClrLine(screen_.StatusLine());
    screen_.S_WriteHi(" Press -->  T(ry again    S(uppress all printing    Q(uit program");
    key = keys_.GetCommandKey("TSQ", UpperBeep);
    // A no falls through to the loop test with Q still in key, so the warning, wiped by the
    // question, is drawn again.
    if (key == 'Q' && AskToQuit()) throw Halt{0};
  } while (key == 'Q');

  if (key == 'S') printing_off_ = true;
  screen_.LineMsg(error_row, screen_.ErrorLine());
  screen_.StatusMessage(status_row);
  screen_.S_GotoXY(cursor);
  return key == 'T';
}

bool SafePrint::AskToQuit() {
  screen_.S_ClrLine(screen_.ErrorLine());
  screen_.S_ClrLine(screen_.StatusLine());
  screen_.S_Write("Are you sure you want to quit the program. (Y or N)");
  return keys_.GetCommandKey("YN", UpperBeep) == 'Y';
}

void SafePrintObj::P_Open() {
  if (const Result<> checked = printing_.Printers().CheckPrFile(); !checked)
    printing_.Errors().FatalStop(checked.Message());
  text_.reset();
  open_ = true;
  suppressed_ = false;
  lines_ = 0;
  page_len_ = printing_.Printers().PageLength();
}

void SafePrintObj::P_Close() {
  if (!open_)
    return printing_.Errors().ErrorBox("SafePrint: Close called with invalid record. ", Severity::Warning);
  if (text_) P_Command(PrtCmd::Terminate);
  // Tested anew because sending Terminate may itself have failed and dropped the output.
  if (text_) Attempt([this] { return text_->Close(); });
  text_.reset();
  open_ = false;
  suppressed_ = false;
}

void SafePrintObj::P_EndPage() {
  // With 66 lines to the page, 132 lines give 0 and no feed, while 70 give 4 and a feed. Without a
  // page length, one line is enough for a feed.
  if ((page_len_ > 0 ? lines_ % page_len_ : lines_) == 0) return;
  P_FormFeed();
  lines_ = 0;
}

void SafePrintObj::Write(std::string_view text) {
  if (!open_) {
    printing_.Errors().ErrorBox("SafePrint: Open was never called. Output file automatically opened.",
                                Severity::Warning);
    P_Open();
  }
  if (!suppressed_ && !text_) Do_P_Open();
  // Looks at the flag again, since Do_P_Open suppresses the report when it gets no output.
  if (!suppressed_) Attempt([this, &text] { return text_->Write(text); });
}

void SafePrintObj::Do_P_Open() {
  std::optional<TextWriter> writer = printing_.StartPrinter();
  if (!writer) return P_Suppress();
  // Must be in place before the command is sent: P_Command goes through Write, which would call
  // this method again if text_ were still empty.
  text_.emplace(*std::move(writer));
  P_Command(PrtCmd::Initialize);
}

// When the user gives up on the printer, by suppressing or by quitting, what is waiting for it is dropped.
void SafePrintObj::Attempt(const std::function<Io<>()>& operation) {
  try {
    if (printing_.Persist(operation)) return;
  } catch (const Halt& halt) {
    if (halt.code == 0) text_->Abandon();
    open_ = false;  // or the report's guard would put the same question again
    throw;
  }
  text_->Abandon();
  text_.reset();
  P_Suppress();
}

}  // namespace kv
