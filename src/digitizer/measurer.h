// Counting and measuring with touches beside the menu. A touch in a box ends a run and types its result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "digitizer/dg_link.h"
#include "digitizer/dg_pen.h"
#include "digitizer/digitized_log.h"
#include "digitizer/geometry.h"

namespace kv {

enum class MeasureState { Pairs, Continuous, Area, Count, None };

class Measurer {
 public:
  Measurer(DgLink& link, DgPen& pen) : link_(link), pen_(pen) {}

  // A prompt that takes a quantity chooses what touches beside the menu do.
  void SetMeasureState(MeasureState state) { state_ = state; }
  MeasureState State() const { return state_; }
  void SetLengthScale(double per_count) { scale_.length_scale = per_count; }

  // Of the last run of lengths, if it was finished.
  const std::vector<DgSection>& DgSections() const { return sections_; }
  void ClearSections() { sections_.clear(); }

  const DigitizedLog& Log() const { return log_; }

  // Serves the run that starts with this touch, and gives its result. Nothing when a key abandons it.
  std::optional<std::string> Measure(DgPoint first, bool metric);

 private:
  std::optional<std::string> Count(DgPoint first);
  std::optional<std::string> Lengths(DgPoint first);
  bool ReadLengths(LengthRun& run);
  std::string FinishLengths(const LengthRun& run);
  std::optional<std::string> Area(DgPoint first);
  std::optional<std::vector<RealPoint>> ReadCorners(DgPoint first);
  DigitizedLog::Owner Owner() const { return {link_.Reports().errors, link_.Reports().code}; }

  DgLink& link_;
  DgPen& pen_;
  MeasureState state_ = MeasureState::None;
  Scale scale_;
  std::vector<DgSection> sections_;
  DigitizedLog log_;
};

}  // namespace kv
