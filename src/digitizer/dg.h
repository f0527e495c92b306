// The digitizer as a second keyboard: a touch on a box of the paper menu arrives in any prompt as the text
// of that box, and touches beside the menu count or measure.
#pragma once

#include <optional>
#include <string>

#include "digitizer/dg_link.h"
#include "digitizer/dg_pen.h"
#include "digitizer/measurer.h"
#include "digitizer/pad_handlers.h"
#include "digitizer/tap_chart.h"
#include "screen/services.h"

namespace kv {

struct DgStart {
  int angle_tenths = 0;  // the menu's rotation
  DgPoint origin{};
  bool no_digitizer = false;     // the menu is read, but the port is left alone
  bool alternate_input = false;  // touches beside the menu are ignored without a message
  DgMode mode = DgMode::None;
};

// Whether lengths are in metres. Of the menus, the two imperial ones are not.
bool IsMetricMode(DgMode mode);

class Dg : public KeySource {
 public:
  explicit Dg(Services& s);
  ~Dg() override { key_source_.SetKeySource(nullptr); }
  Dg(const Dg&) = delete;
  Dg& operator=(const Dg&) = delete;

  // Starts the pad if one is registered, and otherwise the serial digitizer. Only the first call of a run
  // opens the port and resets the digitizer; later ones read the menu and the settings again.
  void StartDg(const KeySourceReports& reports, const DgStart& start);

  // Reads the menu of a mode, or has the pad load it. After Ctrl-A at a fault there is no menu.
  void ReadDMenu(DgMode mode, const KeySourceReports& reports);

  void SetDgMode(DgMode mode) { mode_ = mode; }

  // While on, a box types its row, counted from the top, and its column, each followed by Enter.
  void SetTouchRowCol(bool on) { touch_row_col_ = on; }

  // Whether the last key asked for came from a touch.
  bool FromTouch() const { return from_touch_; }

  Measurer& Measuring() { return measurer_; }

  // From now on every start goes to the pad.
  void RegisterPad(PadHandlers& pad) { pad_ = &pad; }
  bool PadInUse() const { return pad_ != nullptr; }

  // What the pad's driver said of itself when it was looked for.
  const PadIdentity& PadAnswer() const { return pad_answer_; }

 private:
  std::optional<KeyCode> ReadKey() override { return DgReadKey(); }
  bool KeyAvailable() override { return DgKeyPressed(); }

  void InstallReports(const KeySourceReports& reports);
  std::optional<std::string> MenuFileName();
  void LoadMenu();
  void DgReset(const DgStart& start);
  void StartPad();
  bool FindKorlet();
  std::optional<KeyCode> DgReadKey();
  bool DgKeyPressed();
  void DgTouch();
  std::string BoxText(MenuBox box) const;

  Config& config_;
  FileSystem& files_;
  const FatalAndMemory& memory_;
  Keyboard& keyboard_;
  KeySourceHook& key_source_;
  PadDriver& pad_driver_;

  std::optional<TapChart> menu_;
  DgLink link_;
  DgPen pen_{link_, menu_};
  Measurer measurer_{link_, pen_};

  DgMode mode_ = DgMode::None;
  bool alternate_input_ = false;
  bool first_time_ = true;
  bool starting_ = false;
  bool touch_row_col_ = false;
  bool from_touch_ = false;
  std::string pending_;  // what touches have typed and no prompt has read yet

  PadHandlers* pad_ = nullptr;
  bool pad_failed_ = false;
  PadIdentity pad_answer_;
};

}  // namespace kv
