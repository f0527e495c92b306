/*
 * Turns a series of touches beside the menu into one typed result: a count, a length or an area,
 * as the current state decides. Measure gets only the first touch; the run it starts then reads
 * further touches from the pen itself until a box, a limit or an abandoned read ends it. Points
 * are logged as they are taken, except that the sides of an area are logged once its outline is
 * known. Sections are kept only from a finished run of lengths.
 */
#include "digitizer/measurer.h"

namespace kv {
namespace {

// Complaint's text spells this number out, so the two have to change together.
constexpr int kMostSections = 50;
constexpr int kSectionsBeforeWarning = 45;
// The first touch of the area counts as one of these.
constexpr int kMostCorners = 75;
constexpr int kCornersBeforeWarning = 65;
// A total below this draws a warning but is still given as the result.
constexpr double kShortestLength = 0.5;

RealPoint InCounts(DgPoint point) { return Scale().Apply(point); }

// Why a run has to be taken again; empty when it is good.
std::string_view Complaint(const LengthRun& run) {
  if (std::ssize(run.Sections()) > kMostSections)
    return "You took off more than 50 sections on one run. Start Again.";
  return run.PairIsOpen() ? "You must take off PAIRS of points here. Start Again." : "";
}

}  // namespace

// The unit is set at each call, so it may differ between runs. In the None state the touch is
// dropped.
std::optional<std::string> Measurer::Measure(DgPoint first, bool metric) {
  scale_.metric = metric;
  switch (state_) {
    case MeasureState::Count: return Count(first);
    case MeasureState::Pairs:
    case MeasureState::Continuous: return Lengths(first);
    case MeasureState::Area: return Area(first);
    default: return std::nullopt;
  }
}

std::optional<std::string> Measurer::Count(DgPoint first) {
  int count = 0;
  // The first touch is wrapped as one without a box, so it is logged and counted like the rest:
  // three touches and then a box give "3".
  for (std::optional touch = Touch{first, {}}; touch; touch = pen_.ReadDgPoint()) {
    if (touch->box) return IntToStr(count);
    log_.LogDgPoint(Owner(), InCounts(touch->point));
    ++count;
  }
  return std::nullopt;
}

std::optional<std::string> Measurer::Lengths(DgPoint first) {
  // Cleared before reading, so that an abandoned run does not leave the sections of an earlier one
  // behind.
  ClearSections();
  while (true) {
    LengthRun run(first, state_ == MeasureState::Pairs, scale_);
    if (!ReadLengths(run)) return std::nullopt;
    if (Complaint(run).empty()) return FinishLengths(run);

    link_.DgMessage(Complaint(run), true);
    const std::optional<Touch> touch = pen_.ReadDgPoint();
    if (!touch) return std::nullopt;
    link_.DgMessage(" ");
    // The touch that answers the complaint is the first point of a fresh run, and nothing of the
    // refused run is carried over.
    first = touch->point;
  }
}

// Until a box is touched or there are too many sections. False when the run is abandoned.
bool Measurer::ReadLengths(LengthRun& run) {
  while (const std::optional<Touch> touch = pen_.ReadDgPoint()) {
    if (touch->box) return true;
    // Logged before the point is added, while Previous() is still the other end of this line.
    if (run.LineIsOpen()) log_.LogDgLine(Owner(), InCounts(touch->point), InCounts(run.Previous()));
    const auto before = std::ssize(run.Sections());
    run.AddLengthPoint(touch->point);
    const auto sections = std::ssize(run.Sections());
    // Counts as an ended run here; Lengths then finds the excess through Complaint and starts
    // again.
    if (sections > kMostSections) return true;
    // A point may add no section, as when it opens a pair, so the count is compared with the one
    // before to keep the warning from repeating. Sections 46 to 50 each give one.
    if (sections > before && sections > kSectionsBeforeWarning)
      link_.DgMessage(Concat("Warning! You've taken off ", sections, " pieces of ", kMostSections,
                             " allowed on one audit trail line."),
                      true);
  }
  return false;
}

std::string Measurer::FinishLengths(const LengthRun& run) {
  if (run.Total() < kShortestLength) link_.DgError("Warning, length of zero entered", Severity::Warning);
  sections_ = run.Sections();
  return RealStr(run.Total(), scale_.metric ? 1 : 0);
}

std::optional<std::string> Measurer::Area(DgPoint first) {
  const std::optional<std::vector<RealPoint>> corners = ReadCorners(first);
  if (!corners) return std::nullopt;
  // A lone point has no sides to log and only beeps. Otherwise the remainder closes the figure:
  // with 4 corners, the last line runs from corner 3 back to corner 0.
  const std::vector<RealPoint> outline = Outline(*corners);
  if (outline.size() == 1)
    link_.DgBeep();
  else
    for (std::size_t i = 0; i < outline.size(); ++i)
      log_.LogDgLine(Owner(), outline[i], outline[(i + 1) % outline.size()]);
  return RealStr(AreaWithin(outline), 0);
}

std::optional<std::vector<RealPoint>> Measurer::ReadCorners(DgPoint first) {
  std::vector corners{scale_.Apply(first)};
  // Corners 66 to 75 each bring a warning. The 75th also ends the loop, and the area is computed
  // without waiting for a box.
  while (std::ssize(corners) < kMostCorners) {
    const std::optional<Touch> touch = pen_.ReadDgPoint();
    if (!touch) return std::nullopt;
    if (touch->box) return corners;
    corners.push_back(scale_.Apply(touch->point));
    if (std::ssize(corners) <= kCornersBeforeWarning) continue;
    link_.DgMessage(Concat("Warning: you've taken off ", corners.size(), " points out of ", kMostCorners,
                           " allowed in an area"),
                    true);
    link_.DgBeep();
  }
  link_.DgError("Warning!  You have exceeded max points. Area will now be computed.", Severity::Warning);
  return corners;
}

}  // namespace kv
