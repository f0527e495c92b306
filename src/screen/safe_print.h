// Printed reports. No fault of the printer passes without the user's say.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/sysdata.h"
#include "common/text_writer.h"
#include "screen/fields.h"
#include "screen/key_input.h"
#include "screen/printer_file.h"
#include "screen/shadow_screen.h"

namespace kv {

// What all the reports of a run share: the printer, and the dialogue about it.
class SafePrint {
 public:
  SafePrint(ShadowScreen& screen, KeyInput& keys, Fields& fields, Sysdata& sysdata, PrinterFile& printers,
            Outputs& outputs)
      : screen_(screen),
        keys_(keys),
        fields_(fields),
        sysdata_(sysdata),
        printers_(printers),
        outputs_(outputs) {}

  PrinterFile& Printers() { return printers_; }
  ErrorReporter& Errors() { return keys_; }

  // Opens the printer, or the file that the user names. Gives nothing once printing is off.
  std::optional<TextWriter> StartPrinter();

  // Repeats an operation until it works. False when the user turns printing off instead.
  bool Persist(const std::function<Io<>()>& operation);

 private:
  std::string AskFileName();
  bool PrinterWarning(IoError error);
  bool AskToQuit();

  ShadowScreen& screen_;
  KeyInput& keys_;
  Fields& fields_;
  Sysdata& sysdata_;
  PrinterFile& printers_;
  Outputs& outputs_;
  bool printing_off_ = false;
};

// One report. The printer is not touched before the first text. If the program ends with the report open,
// what was written is still printed, and nothing is added to it.
class SafePrintObj {
 public:
  explicit SafePrintObj(SafePrint& printing) : printing_(printing) {}

  void P_Open();
  void P_Close();
  bool IsOpen() const { return open_; }

  // The pieces are joined as by Concat.
  template <class... Pieces>
  void P_Write(const Pieces&... pieces) {
    Write(Concat(pieces...));
  }
  template <class... Pieces>
  void P_WriteLn(const Pieces&... pieces) {
    Write(Concat(pieces..., kLineEnd));
    ++lines_;
  }

  // Right-aligned in a width.
  void P_WriteW(std::string_view text, int width) { Write(PadLeft(text, width)); }
  void P_WriteIntW(long long number, int width) { P_WriteW(IntToStr(number), width); }
  void PrintReal(double value, int decimals, int width) { P_WriteW(RealStr(value, decimals), width); }

  // Sends one of the current printer's commands.
  void P_Command(PrtCmd command) { Write(printing_.Printers().GetPrtCmd(command)); }
  void P_FormFeed() { P_Command(PrtCmd::FormFeed); }

  // A form feed, unless the lines written have just filled a page.
  void P_EndPage();

  void P_Suppress() { suppressed_ = true; }
  void P_ClearSuppress() { suppressed_ = false; }
  bool P_IsSuppressed() const { return suppressed_; }

 private:
  void Write(std::string_view text);
  void Do_P_Open();
  void Attempt(const std::function<Io<>()>& operation);

  SafePrint& printing_;
  std::optional<TextWriter> text_;
  bool open_ = false;
  bool suppressed_ = false;
  int lines_ = 0;
  int page_len_ = 0;
};

}  // namespace kv
