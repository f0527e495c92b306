/*
 * Opens the digitizer's port with the configured parameters, shows the bytes that arrive and obeys
 * single-key commands until another key is pressed. The loop in ListenDigitizer alternates between
 * the two inputs, and the commands either change settings, send bytes to the device or move to
 * another port. The port object and line_, the parameters last tried, are shared by these methods,
 * so a port is closed before another is opened.
 */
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
  explicit Listener(Services& services) : s_(services) {}

  void ListenDigitizer() {
    line_ = ShowSettings(s_);
    if (!async_.Async_Open(line_)) TryOtherPort();
    ShowDigHelp();
    s_.console.WriteLn("Listening to digitizer port ", line_.port, ". Press any key to return to Main Menu");
    for (;;) {
      if (const std::optional<char> byte = async_.Async_Receive()) Echo(*byte);
      // Waits until there is a key or a received byte, so the loop does not spin while both are
      // quiet. DigCommand reads the keyboard and is therefore called only when the wait reports a
      // key.
      if (s_.keyboard.WaitForKeyOr([this] { return async_.Async_HasChar(); }) && DigCommand()) return;
    }
  }

 private:
  void TryOtherPort() {
    s_.console.WriteLn("Unable to open port ", line_.port, ". Trying port 2");
    line_.port = line_.port == 1 ? 2 : 1;
    if (async_.Async_Open(line_))
      return s_.console.WriteLn(line_.port, " was opened successfully. You'll need to fix KVT.TXT");
    s_.console.WriteLn("Unable to open port 2, either!");
    s_.console.Write("Press <ENTER> ");
    AwaitEnter(s_);
  }

  void ShowDigHelp() {
    for (const char* line :
         {"", "You can type:   'C' for Choose Digitizer", "                'D' for a Diode Dump",
          "                'R' for a reset", "                'S' to set computer beep at each pen touch",
          "                '1' or '2' to temporarily switch port while listening",
          "                'B' to enable/disable TapWand button = Enter", ""})
      s_.console.WriteLn(line);
  }

  // But for its line ends, the digitizer's control codes are shown and not obeyed.
  void Echo(char byte) {
    if (byte == '\n') return;
    // Worked out before the drawing, which may move the cursor. The sequence A, B, CR, LF draws
    // two characters and ends the row once, as the LF has been dropped above.
    const bool ends_row = byte == '\r' || s_.console.WhereX() == Display::kColumns;
    if (byte != '\r') s_.console.Draw({&byte, 1});
    if (ends_row) s_.console.WriteLn();
  }

  // True for a key that is no command, which ends the listening.
  bool DigCommand() {
    switch (const char key = UpCase(s_.keyboard.ReadChar())) {
      case '1':
      case '2': SwitchPort(key - '0'); break;
      case 'B': ChoosePenButton(s_); break;
      case 'C': ChooseDigitizer(s_); break;
      case 'D': IsOrbis() ? HandOverToPadProbe() : SendDgBytes(kGtcoDiodeDump); break;
      case 'P': ChoosePort(s_); break;
      // The type is looked up in the configuration at each command, so it is not tied to the type
      // shown at the start.
      case 'R': SendDgBytes(IsOrbis() ? kOrbisReset : kGtcoReset); break;
      case 'S': ChooseBeeps(s_); break;
      default: return true;
    }
    return false;
  }

  bool IsOrbis() { return s_.sysdata.GetConfig("DgType") == "ORBIS"; }

  void SendDgBytes(std::string_view bytes) {
    for (const char byte : bytes)
      if (!async_.Async_Send(byte)) s_.console.WriteLn("Error sending");
  }

  // Of the configured line, only the baud rate goes along to the new port.
  void SwitchPort(int port) {
    async_.Async_Close();
    // Kept even if the opening fails, so line_ then names the port that was asked for. The
    // configuration file is not touched, which makes the switch last for this run at most.
    line_ = {.port = port, .baud = line_.baud, .parity = 'E', .data_bits = 7, .stop_bits = 1};
    if (async_.Async_Open(line_)) return s_.console.WriteLn("Now reading port ", port);
    s_.console.WriteLn("Unable to open the port ", port);
    s_.console.WriteLn();
    AwaitEnter(s_);
  }

  void HandOverToPadProbe() {
    const std::string port = s_.sysdata.GetConfig("DGPORT");
    const std::string command =
        Concat(s_.sysdata.GetPath("TOOLS"), "PADPROBE.EXE /", port.empty() ? "1" : port, " 4800E1G3648");
    s_.console.ClrScr();
    s_.console.WriteLn("ABOUT TO CHAIN WITH ", command);
    AwaitEnter(s_);
    // The port is given up before the other program takes over. ChainTo comes back only if that
    // program could not be started, and the port is then opened again so that listening can go on.
    async_.Async_Close();
    s_.chain.ChainTo(command);

    s_.console.WriteLn("Unable to run ", command);
    if (!async_.Async_Open(line_)) s_.console.WriteLn("Unable to open the port ", line_.port);
  }

  Services& s_;
  // Must stay below s_, since members are initialized in the order of declaration and this one is
  // built from s_.
  Async async_{s_.machine, s_.config, s_.console, s_.key_source};
  PortParams line_;
};

}  // namespace
}  // namespace kv::digsetup

void kv::DigSetupMain(Services& s) {
  // Declared before the Listener is created, so it outlives the Listener and the port object
  // inside it.
  const PortGuard port_guard(s);
  digsetup::Listener(s).ListenDigitizer();
}
