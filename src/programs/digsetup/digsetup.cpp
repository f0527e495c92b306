#include "programs/digsetup/digsetup.h"

#include "digitizer/async.h"
#include "digitizer/port_guard.h"
#include "programs/digsetup/settings.h"

namespace kv::digsetup {
namespace {

constexpr std::string_view kGtcoReset = "RS\r";
constexpr std::string_view kGtcoDiodeDump = "\001RD\r";
constexpr std::string_view kOrbisReset = "\033Z";

// Echoes what the digitizer sends, and takes commands meanwhile.
class Listener {
 public:
  explicit Listener(Services& services) : s(services) {}

  void ListenDigitizer() {
    line_ = ShowSettings(s);
    if (!async_.Async_Open(line_)) TryOtherPort();
    ShowDigHelp();
    s.console.WriteLn("Listening to digitizer port ", line_.port, ". Press any key to return to Main Menu");
    for (;;) {
      if (const std::optional<char> byte = async_.Async_Receive()) Echo(*byte);
      if (s.keyboard.WaitForKeyOr([this] { return async_.Async_HasChar(); }) && DigCommand()) return;
    }
  }

 private:
  void TryOtherPort() {
    s.console.WriteLn("Unable to open port ", line_.port, ". Trying port 2");
    line_.port = line_.port == 1 ? 2 : 1;
    if (async_.Async_Open(line_))
      return s.console.WriteLn(line_.port, " was opened successfully. You'll need to fix KVT.TXT");
    s.console.WriteLn("Unable to open port 2, either!");
    s.console.Write("Press <ENTER> ");
    AwaitEnter(s);
  }

  void ShowDigHelp() {
    for (const char* line :
         {"", "You can type:   'C' for Choose Digitizer", "                'D' for a Diode Dump",
          "                'R' for a reset", "                'S' to set computer beep at each pen touch",
          "                '1' or '2' to temporarily switch port while listening",
          "                'B' to enable/disable TapWand button = Enter", ""})
      s.console.WriteLn(line);
  }

  // But for its line ends, the digitizer's control codes are shown and not obeyed.
  void Echo(char byte) {
    if (byte == '\n') return;
    const bool ends_row = byte == '\r' || s.console.WhereX() == Display::kColumns;
    if (byte != '\r') s.console.Draw({&byte, 1});
    if (ends_row) s.console.WriteLn();
  }

  // True for a key that is no command, which ends the listening.
  bool DigCommand() {
    switch (const char key = UpCase(s.keyboard.ReadChar())) {
      case '1':
      case '2': SwitchPort(key - '0'); break;
      case 'B': ChoosePenButton(s); break;
      case 'C': ChooseDigitizer(s); break;
      case 'D': IsOrbis() ? HandOverToPadProbe() : SendDgBytes(kGtcoDiodeDump); break;
      case 'P': ChoosePort(s); break;
      case 'R': SendDgBytes(IsOrbis() ? kOrbisReset : kGtcoReset); break;
      case 'S': ChooseBeeps(s); break;
      default: return true;
    }
    return false;
  }

  bool IsOrbis() { return s.sysdata.GetConfig("DgType") == "ORBIS"; }

  void SendDgBytes(std::string_view bytes) {
    for (const char byte : bytes)
      if (!async_.Async_Send(byte)) s.console.WriteLn("Error sending");
  }

  // Of the configured line, only the baud rate goes along to the new port.
  void SwitchPort(int port) {
    async_.Async_Close();
    line_ = {.port = port, .baud = line_.baud, .parity = 'E', .data_bits = 7, .stop_bits = 1};
    if (async_.Async_Open(line_)) return s.console.WriteLn("Now reading port ", port);
    s.console.WriteLn("Unable to open the port ", port);
    s.console.WriteLn();
    AwaitEnter(s);
  }

  void HandOverToPadProbe() {
    const std::string port = s.sysdata.GetConfig("DGPORT");
    const std::string command =
        Concat(s.sysdata.GetPath("TOOLS"), "PADPROBE.EXE /", port.empty() ? "1" : port, " 4800E1G3648");
    s.console.ClrScr();
    s.console.WriteLn("ABOUT TO CHAIN WITH ", command);
    AwaitEnter(s);
    async_.Async_Close();
    s.chain.ChainTo(command);

    s.console.WriteLn("Unable to run ", command);
    if (!async_.Async_Open(line_)) s.console.WriteLn("Unable to open the port ", line_.port);
  }

  Services& s;
  Async async_{s.machine, s.config, s.console, s.key_source};
  PortParams line_;
};

}  // namespace
}  // namespace kv::digsetup

void kv::DigSetupMain(Services& s) {
  const PortGuard port_guard(s);
  digsetup::Listener(s).ListenDigitizer();
}
