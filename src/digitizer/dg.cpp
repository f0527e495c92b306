/*
 * Turns touches on the serial digitizer into keys for whatever prompt is reading, or hands the
 * work to a registered pad. StartDg installs the reports, sets the mode and then starts one or the
 * other. On the serial side DgReadKey hands out pending_ a character at a time and calls DgTouch
 * while it is empty; DgTouch fills it with a box's text or a measuring result. The mode has to be
 * set before a menu is loaded, since it chooses the file.
 */
#include "digitizer/dg.h"

#include <algorithm>
#include <array>
#include <utility>

#include "digitizer/setting.h"

namespace kv {
namespace {

constexpr std::array kImperialModes{2, 4, 6, 7, 12, 13};

// Negative origins become 0, and the angle comes in tenths: 905 means 90.5. Without MENWIDE or
// MENHIGH the box keeps the size that MenuPlacement starts with.
MenuPlacement ReadPlacement(Config& config, const DgStart& start) {
  const MenuPlacement usual;
  return {.origin = {std::max(start.origin.x, 0), std::max(start.origin.y, 0)},
          .angle = start.angle_tenths / 10.0,
          .box_width = IntSetting(config, "MENWIDE", usual.box_width),
          .box_height = IntSetting(config, "MENHIGH", usual.box_height)};
}

std::string PadPortText(Config& config) {
  const std::string port = TextSetting(config, "PADPORT");
  return port.empty() && config.HasKey("PADPORT") ? "1" : port;
}

}  // namespace

bool IsMetricMode(DgMode mode) {
  return std::ranges::find(kImperialModes, static_cast<int>(mode)) == kImperialModes.end();
}

Dg::Dg(Services& s)
    : config_(s.config),
      files_(s.files),
      memory_(s.memory),
      keyboard_(s.keyboard),
      key_source_(s.key_source),
      pad_driver_(s.machine.pad),
      link_(s) {}

void Dg::StartDg(const KeySourceReports& reports, const DgStart& start) {
  // While this is set DgReadKey returns nothing, so a prompt raised by a fault during the start
  // listens to the keyboard alone.
  starting_ = true;
  InstallReports(reports);
  SetDgMode(start.mode);
  measurer_.ClearSections();
  if (PadInUse()) {
    StartPad();
  } else {
    key_source_.SetKeySource(this);
    DgReset(start);
  }
  starting_ = false;
}

void Dg::ReadDMenu(DgMode mode, const KeySourceReports& reports) {
  SetDgMode(mode);
  InstallReports(reports);
  if (!PadInUse()) return LoadMenu();
  const std::optional<std::string> file = MenuFileName();
  if (!file || pad_failed_) return;
  if (const Result<> loaded = pad_->LoadPadMacros(*file); !loaded)
    link_.DgError(loaded.Message(), Severity::Warning);
}

void Dg::InstallReports(const KeySourceReports& reports) {
  // The pointer is dereferenced here, so errors must not be null.
  key_source_.SetKeySrcErrProc(*reports.errors, reports.code);
  key_source_.SetKeySrcMsgProc(reports.message, reports.row);
}

// Nothing after Ctrl-A at a fault.
std::optional<std::string> Dg::MenuFileName() {
  const std::optional<std::string_view> name = MenuName(mode_);
  const Result<std::string> directory =
      name ? config_.LookupPath("DIGMENU") : Failure{Concat("Incorrect digitizer mode. (", mode_, ')')};
  if (directory) return Concat(*directory, *name, PadInUse() ? ".PAD" : ".TXT");
  link_.DgError(directory.Message(), Severity::Fatal);
  return std::nullopt;
}

void Dg::LoadMenu() {
  // The old menu goes first, so a fault leaves none instead of the boxes of another mode.
  menu_.reset();
  const std::optional<std::string> file = MenuFileName();
  if (!file) return;
  if (Outcome<TapChart, MenuFault> menu = ReadMenuFile(files_, memory_, *file))
    menu_ = *std::move(menu);
  else
    link_.DgError(menu.Error().message, Severity::Fatal, menu.Error().code);
}

void Dg::DgReset(const DgStart& start) {
  alternate_input_ = start.alternate_input;
  LoadMenu();
  link_.SwitchOn(!start.no_digitizer);
  // The exchange comes first, so a first start with no_digitizer also uses up the one chance to
  // open the port.
  if (std::exchange(first_time_, false) && !start.no_digitizer) {
    link_.OpenDgPort();
    if (TextSetting(config_, "DGRESET") != "NO") link_.ResetDigitizer();
  }
  link_.SetBeeping(IntSetting(config_, "DGFREQ", 0) != 0 && IntSetting(config_, "DGCOUNT", 0) != 0);
  pen_.Place(ReadPlacement(config_, start));
  pen_.SetButtonIsEnter(TextSetting(config_, "DGCR") == "YES");
}

void Dg::StartPad() {
  const std::optional<std::string> file = MenuFileName();
  if (!file || pad_failed_) return;
  pad_failed_ = !FindKorlet();
  if (pad_failed_) return;
  pad_failed_ = !pad_->StartPadDriver({.file = *file,
                                       .status_row = link_.Reports().row + 1,
                                       .beep_count = IntSetting(config_, "PADCOUNT", 5),
                                       .beep_frequency = IntSetting(config_, "PADFREQ", 3000)});
  if (pad_failed_) link_.DgError("Error initializing Korlet.", Severity::Warning);
}

bool Dg::FindKorlet() {
  // Kept even on failure: a width other than 0 shows that a driver answered, which makes the
  // message name the port and not the TSR. KvMouse also takes the pad's outer edges from it.
  pad_answer_ = pad_driver_.Identify();
  if (pad_answer_ == kWorkingPad) return true;
  link_.DgError(pad_answer_.width != 0 ? "Unable to find your Korlet on port " + PadPortText(config_)
                                       : "Unable to find your Korlet TSR.",
                Severity::Warning);
  return false;
}

// Only a key ends the wait without text, since a prompt that gets none goes on to wait for the keyboard
// alone.
std::optional<KeyCode> Dg::DgReadKey() {
  if (starting_ || link_.Suspended()) return std::nullopt;
  while (pending_.empty() && !keyboard_.WaitForKeyOr([] { return true; })) DgTouch();
  from_touch_ = !pending_.empty();
  if (!from_touch_) return std::nullopt;
  const KeyCode key = pending_.front();
  pending_.erase(0, 1);
  return key;
}

bool Dg::DgKeyPressed() {
  // A waiting byte counts as a key although its touch may yet type nothing, so ReadKey can still
  // wait or come back empty.
  return !link_.Suspended() && (!pending_.empty() || (menu_ && link_.ByteWaiting()));
}

// Serves one touch, or the run of touches that it starts.
void Dg::DgTouch() {
  const std::optional<Touch> touch = pen_.ReadDgPoint();
  if (!touch) return;
  if (touch->box) {
    // ReadDgPoint gives a box only while a menu is loaded, which is what lets BoxText dereference
    // menu_.
    pending_ += BoxText(*touch->box);
  } else if (measurer_.State() == MeasureState::None) {
    if (!alternate_input_)
      link_.DgMessage("You cannot count or measure unless you're in the \"qty\" field.", true);
  } else if (const std::optional<std::string> result = measurer_.Measure(touch->point, IsMetricMode(mode_))) {
    pending_ += *result + Key::Enter;
  }
}

std::string Dg::BoxText(MenuBox box) const {
  if (!touch_row_col_) return menu_->Keys(box);
  // Box rows count from the bottom: with 10 rows, box row 8 types 3.
  return Concat(menu_->Rows() - box.row + 1, Key::Enter, box.column, Key::Enter);
}

}  // namespace kv
