// What TABPACK shows while it works: the progress marks, and the debug report if one was asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/text_writer.h"
#include "programs/tabtools/body_mover.h"
#include "screen/shadow_screen.h"

namespace kv::tabtools {

// What goes to the printer or a file is held back until the end, so that neither a stuck printer nor a full
// disk can stop the packing halfway.
class PackProgress {
 public:
  explicit PackProgress(ShadowScreen& screen) : screen_(screen) {}
  ~PackProgress();
  PackProgress(const PackProgress&) = delete;
  PackProgress& operator=(const PackProgress&) = delete;

  // The debug report is shown on the screen too. When it goes nowhere else, it takes the place of the
  // progress marks while the bodies move.
  void DebugToScreen() { debug_to_screen_ = true; }
  void DebugTo(TextWriter output) { debug_output_.emplace(std::move(output)); }

  void ShowProgress();

  // Shows the heading of the moves, once however often it is called.
  void BeginMoving();
  void ShowMove(const BodyMove& move);

  // Ends the debug report. A failure to deliver it is a run-time error.
  void ShowTotals(std::int64_t bytes_freed, std::int64_t bytes_in_use);

 private:
  bool Debugging() const { return debug_to_screen_ || debug_output_.has_value(); }

  ShadowScreen& screen_;
  int marks_ = 0;
  bool moving_ = false;
  bool debug_to_screen_ = false;
  std::optional<TextWriter> debug_output_;
  std::string held_back_;
};

}  // namespace kv::tabtools
