/*
 * Shows the digitizer's settings and changes them by asking single-key questions and rewriting
 * KEY=value lines in the configuration file. Reading goes through FindCfgLine, which hands back
 * the whole line with its key, so the callers compare against text such as DGCR=YES. Writing goes
 * mostly through SetKey, which also makes the loaded configuration be forgotten. The Choose
 * functions touch the file and the toggles but not an open port, whose parameters the caller got
 * from ShowSettings.
 */
#include "programs/digsetup/settings.h"

#include "common/text_reader.h"
#include "kit/line_input.h"

namespace kv::digsetup {
namespace {

struct BeepKeys {
  std::string_view device;
  std::string_view count_key;
  std::string_view frequency_key;
  int count_when_on;
  // Decides what a missing count line means: beeps are off for the first device below and on for
  // the second.
  bool on_when_absent;
};

constexpr BeepKeys kBeepKeys[] = {{"large digi", "DGCOUNT", "DGFREQ", 3500, false},
                                  {"Korlet", "PADCOUNT", "PADFREQ", 5, true}};
constexpr int kBeepFrequency = 3000;

std::string ConfigPath(Services& s) {
  const Result<std::string> path = s.config.FilePath();
  if (!path) s.errors.FatalStop(path.Message());
  return *path;
}

// The first line that begins with exactly the key and "=", or an empty one.
Result<std::string> FindCfgLine(Services& s, std::string_view key) {
  const std::string path = ConfigPath(s);
  Io<TextReader> text = TextReader::OpenText(s.files, path);
  if (!text) return Failure{"Can't find " + path};
  const std::optional<FoundLine> found = LineSearch(Concat(key, '='), *text);
  // A missing key is a success with an empty text; failure is kept for a file that cannot be
  // opened. ShowCfgLine relies on this difference.
  return found ? found->text : "";
}

std::string CfgLineOrEmpty(Services& s, std::string_view key) {
  const Result<std::string> line = FindCfgLine(s, key);
  // Here a file that cannot be opened counts the same as a missing key, so the callers fall back
  // on their defaults.
  return line ? *line : "";
}

// What has been written holds for the rest of this run too.
template <class Value>
Result<bool> SetKey(Services& s, std::string_view key, const Value& value) {
  s.sysdata.ForgetConfig();
  // The first text finds the line and the second replaces it: for DGCR and NO, the search is for
  // "DGCR=" and the line becomes "DGCR=NO".
  return s.config_writer.SetKeyLine(ConfigPath(s), Concat(key, '='), Concat(key, '=', value));
}

// Shows a failure, and waits until it has been read.
bool Succeeded(Services& s, const Result<bool>& written) {
  // Tests whether the writing succeeded, not the bool that the result carries.
  if (written) return true;
  s.console.WriteLn(written.Message());
  AwaitEnter(s);
  return false;
}

char AskKey(Services& s, std::string_view question) {
  s.console.Write(question);
  // One key is taken without waiting for Enter, and lower case counts as upper case. The line is
  // left open, so the caller has to end it.
  return UpCase(s.keyboard.ReadChar());
}

bool AskYes(Services& s, std::string_view question) {
  const char answer = AskKey(s, question);
  s.console.WriteLn();
  return answer == 'Y';
}

// Without a file to look in, `otherwise` is shown in place of the line.
void ShowCfgLine(Services& s, std::string_view key, std::string_view lead,
                 const std::function<std::string(const std::string& message)>& otherwise) {
  const Result<std::string> line = FindCfgLine(s, key);
  if (!line)
    s.console.WriteLn(otherwise(line.Message()));
  else if (!line->empty())
    s.console.WriteLn(lead, *line);
}

// A failure is told on the line of the question.
void SetDgType(Services& s, std::string_view type, int baud) {
  Result<bool> written = SetKey(s, "DgType", type);
  // The baud rate is written only after the type has been, and the toggle below changes only when
  // both are in the file.
  if (written) written = SetKey(s, "DgBaud", baud);
  if (!written) return s.console.WriteLn(written.Message());
  s.sysdata.SetToggle(Toggle::PadInUse, false);
  s.console.WriteLn();
  s.console.WriteLn("Ok! It's changed. To return to Main Menu, press any non-command letter.");
}

// The answer is told on the line of the question.
void SetDgBeeps(Services& s, const BeepKeys& keys) {
  const std::string line = CfgLineOrEmpty(s, keys.count_key);
  // An existing line means off only if it is exactly the key with "=0". DGCOUNT=3500 is on, and so
  // is DGCOUNT=00.
  const bool on = line.empty() ? keys.on_when_absent : line != Concat(keys.count_key, "=0");
  s.console.WriteLn(
      on ? "Current setting is to make beeps for " : "Current setting is to NOT make beeps for ",
      keys.device);
  if (AskKey(s, on ? "Do you want to turn OFF beeps? " : "Do you want to turn beeps ON? ") != 'Y')
    return s.console.WriteLn("Ok, we'll leave it as it is");

  // Turning beeps on for the first device writes DGCOUNT=3500 and DGFREQ=3000; turning them off
  // writes DGCOUNT=0 and the same frequency. If the count cannot be written, the frequency is not
  // tried.
  const bool done = Succeeded(s, SetKey(s, keys.count_key, on ? 0 : keys.count_when_on)) &&
                    Succeeded(s, SetKey(s, keys.frequency_key, kBeepFrequency));
  s.console.WriteLn();
  if (done) s.console.WriteLn("Ok, it's done!");
}

}  // namespace

PortParams ShowSettings(Services& s) {
  s.console.ClrScr();
  const std::string type = s.sysdata.GetConfig("DgType");
  const PortParams params = ReadPortParams(s.config);
  s.console.WriteLn("\n\n\n                   Digitizer: ", type);
  s.console.WriteLn("Korlet: ", s.sysdata.GetToggle(Toggle::PadInUse) ? "TRUE" : "FALSE");
  s.console.WriteLn("Port=", params.port, ", Baud=", params.baud, ", parity=", params.parity,
                    ", word len=", params.data_bits, ", stop bits=", params.stop_bits);
  ShowCfgLine(s, "DGCOUNT", "", [](const std::string& message) { return message; });
  ShowCfgLine(s, "DGFREQ", ", ", [](const std::string& message) { return " " + message; });
  ShowCfgLine(s, "DGCR", ", ", [](const std::string&) { return " DGCR=NO"; });
  return params;
}

void ChooseDigitizer(Services& s) {
  s.console.WriteLn(R"(     G = Gtco (1200)    O = 36x48" Orbis (4800)   K = Korlet   or <esc> )");
  switch (AskKey(s, "   Select digitizer from the above list: ")) {
    case 'G': return SetDgType(s, "Gtco", 1200);
    case 'O': return SetDgType(s, "Orbis", 4800);
    case 'K':
      // The Korlet is chosen through the toggle alone, so DgType and DgBaud keep their values in
      // the file.
      s.sysdata.SetToggle(Toggle::PadInUse, true);
      s.console.WriteLn();
      s.console.WriteLn("Ok, you're set up for the Korlet");
      break;
    default: s.console.WriteLn("No action taken");
  }
  s.console.WriteLn();
}

void ChoosePort(Services& s) {
  s.console.WriteLn("This Port set option should only be used carefully!");
  if (!AskYes(s, "Do you want to continue? (y/n) ")) return;
  const char digit = AskKey(s, "Type the port number you want to switch in KVT.TXT ");
  s.console.WriteLn();
  // Escape, letters and 0 end here without a change. Past this point the digit is 1 to 9, so
  // subtracting '0' gives the port number.
  if (digit < '1' || digit > '9') return;
  // Forgotten here explicitly, because the number is written without SetKey. The port being
  // listened to stays the same.
  s.sysdata.ForgetConfig();
  if (Succeeded(s, s.config_writer.SetKeyNumber(ConfigPath(s), "DGPORT", digit - '0')))
    s.console.WriteLn("Ok, now DGPORT=", digit);
}

void ChoosePenButton(Services& s) {
  // A missing line or any value but YES counts as ignored, and agreeing to the change then writes
  // DGCR=YES.
  const bool is_enter = CfgLineOrEmpty(s, "DGCR") == "DGCR=YES";
  s.console.WriteLn(is_enter ? "Currently, the TapWand button is the Enter key"
                             : "Currently, the TapWand button is ignored");
  const bool change = AskYes(
      s, is_enter ? "Do you want to ignore the TapWand button? " : "Do you want it to be the Enter key? ");
  if (change && !Succeeded(s, SetKey(s, "DGCR", is_enter ? "NO" : "YES"))) return;
  s.console.WriteLn();
  s.console.WriteLn("Ok!");
}

void ChooseBeeps(Services& s) {
  for (const BeepKeys& keys : kBeepKeys) SetDgBeeps(s, keys);
}

// Reads a whole line and drops it, so other keys typed before Enter have no effect.
void AwaitEnter(Services& s) { ReadLine(s.console, s.keyboard); }

}  // namespace kv::digsetup
