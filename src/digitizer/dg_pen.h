// The digitizer's pen: its reports, read and placed on the menu.
#pragma once

#include <optional>
#include <string>

#include "digitizer/dg_link.h"
#include "digitizer/dg_report.h"
#include "digitizer/menu_placement.h"
#include "digitizer/tap_chart.h"

namespace kv {

struct Touch {
  DgPoint point;               // as the digitizer gave it
  std::optional<MenuBox> box;  // nothing beside the menu
};

class DgPen {
 public:
  // While there is no menu, every touch is beside it.
  DgPen(DgLink& link, const std::optional<TapChart>& menu) : link_(link), menu_(menu) {}

  void Place(const MenuPlacement& placement) { placement_ = placement; }

  // The pen's button either touches the menu's Enter box, or is ignored.
  void SetButtonIsEnter(bool on) { button_is_enter_ = on; }

  // Waits for a touch. Nothing when a key came first, which stays to be read, or after interference.
  std::optional<Touch> ReadDgPoint();

 private:
  std::optional<DgReport> ReadDgReport();
  std::optional<std::string> ReadReportBytes();
  std::optional<MenuBox> ButtonBox() const;

  DgLink& link_;
  const std::optional<TapChart>& menu_;
  MenuPlacement placement_;
  bool button_is_enter_ = false;
};

}  // namespace kv
