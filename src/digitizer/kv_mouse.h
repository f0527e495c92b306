// The Korlet, a small pad with a printed grid of boxes. A press on a box types the box's macro.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "digitizer/dg.h"
#include "digitizer/pad_count.h"
#include "digitizer/pad_grid.h"
#include "digitizer/pad_handlers.h"
#include "digitizer/pad_recorder.h"
#include "platform/pad.h"
#include "screen/macro_engine.h"
#include "screen/services.h"

namespace kv {

// Every pad macro file holds a macro of this name under this key.
inline constexpr KeyWord kPadVersionKey{2000};
inline constexpr std::string_view kPadVersion = "Version A";

Result<> CheckMacroVersion(const MacroEngine& macros, std::string_view file, std::string_view expected,
                           KeyWord key);

// The driver's events only leave notes. They are acted on whenever the program asks the keyboard for a key.
class KvMouse : public PadHandlers, private KeyboardService {
 public:
  static constexpr int kVecSlot = 20;

  KvMouse(Services& s, PadDriver& driver, MacroEngine& macros, Dg& dg);
  ~KvMouse() override;
  KvMouse(const KvMouse&) = delete;
  KvMouse& operator=(const KvMouse&) = delete;

  // Offers the pad to the digitizer module, if the system record says that it is in use.
  void InitKvMouse();

  Result<> LoadPadMacros(std::string_view file) override;
  bool StartPadDriver(const PadStart& start) override;

  // Asks for one command on the status line and carries it out.
  void PadMenu();

  // Starts a recording, which goes on in whatever prompts follow, or ends the one that is running.
  void DefinePadBox();
  void OrientPad() override;
  void PrintPadBoxes();

 private:
  std::optional<KeyWord> Status() override;
  KeyWord Read() override;

  Result<> Start();
  Result<> StartHardware();
  bool HandleEvent(const PenEvent& event);
  void PadBoxTouched(PadBox box);
  void EndCount();
  void PadBeep();
  void PadMessage(std::string_view text) { s_.errors.ErrorBox(text, Severity::Warning); }

  bool CheckWorking();
  void AwaitUser(std::string_view message, const std::function<bool()>& done);
  bool AskForFloppy(std::string_view prompt);
  std::string FloppyFile();
  void ReportCopy(const Result<>& copied);
  void BackUp();
  void Restore();

  Services& s_;
  PadDriver& driver_;
  MacroEngine& macros_;
  Dg& dg_;
  PadStart start_;
  PadCount count_;
  PadRecorder recorder_;

  std::string pad_file_;
  bool working_ = false;
  bool hardware_started_ = false;
  bool pressed_ = false;  // a press is taken once, until the pen is lifted
  bool orienting_ = false;
  bool waiting_for_box_ = false;
  std::deque<PadBox> touches_;  // not yet served
};

}  // namespace kv
