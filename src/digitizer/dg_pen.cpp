#include "digitizer/dg_pen.h"

namespace kv {

std::optional<Touch> DgPen::ReadDgPoint() {
  const std::optional<DgReport> report = ReadDgReport();
  if (!report) return std::nullopt;
  if (report->interference)
    link_.DgError("Adjacent electronic devices are interfering with your sonic digitizer.",
                  Severity::Warning);
  link_.DgBeep();
  if (report->interference) return std::nullopt;

  // The button names its box, so the menu's angle does not come into it.
  if (report->pen_button) return Touch{placement_.MiddleOf(*ButtonBox()), ButtonBox()};
  return Touch{report->point, menu_ ? placement_.BoxAt(report->point, *menu_) : std::nullopt};
}

// Reads on past garbled reports, and past a button that stands for no box.
std::optional<DgReport> DgPen::ReadDgReport() {
  while (const std::optional<std::string> bytes = ReadReportBytes()) {
    const std::optional<DgReport> report = DgReport::Parse(*bytes);
    if (!report)
      link_.DgError(
          Concat("Garbled digitizer input. Repeat your entry. (Current digitizer= ", link_.Type(), ')'),
          Severity::Warning);
    else if (!report->pen_button || ButtonBox())
      return report;
  }
  return std::nullopt;
}

// The button code, whatever it is, and the bytes up to a carriage return or one too many.
std::optional<std::string> DgPen::ReadReportBytes() {
  std::string bytes;
  while (const std::optional<char> byte = link_.DgGetByte()) {
    bytes += *byte;
    if ((*byte == '\r' && bytes.size() > 1) || Length(bytes) > DgReport::kSize) return bytes;
  }
  return std::nullopt;
}

std::optional<MenuBox> DgPen::ButtonBox() const {
  return button_is_enter_ && menu_ ? menu_->EnterBox() : std::nullopt;
}

}  // namespace kv
