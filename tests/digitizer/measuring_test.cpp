#include "tests/digitizer/pen_rig.h"

namespace kv::test {
namespace {

using Kind = DgLogEntry::Kind;

const Step kInABox = At(640, 340);

struct Measuring : testing::Test, PenRig {
  using PenRig::Run;

  // Takes the steps in a prompt for a quantity, and gives what they type up to Enter.
  std::string Quantity(MeasureState state, const std::vector<Step>& steps, double scale = 1) {
    std::string typed;
    KeysAfter(steps, [&](Services& s, PenInput& pen) {
      Measurer& measurer = pen.dg.Measuring();
      measurer.SetMeasureState(state);
      measurer.SetLengthScale(scale);
      while (!typed.ends_with('\r')) typed += s.keys.GetCommandKey(KeySet::Range(1, 127), {});
      sections = measurer.DgSections();
      log.clear();
      for (int i = 1; i <= measurer.Log().Count(); ++i) log.push_back(measurer.Log().Entry(i));
    });
    return typed;
  }

  std::vector<DgSection> sections;
  std::vector<DgLogEntry> log;
};

TEST_F(Measuring, ABoxEndsACountAndAKeyAbandonsIt) {
  EXPECT_EQ(Quantity(MeasureState::Count, {At(1, 2), Typed("k"), At(3, 4), At(5, 6), At(7, 8), kInABox}),
            "k3\r");
  ASSERT_EQ(log.size(), 4U);
  EXPECT_EQ(log.back(), (DgLogEntry{Kind::Point, {7, 8}}));
}

TEST_F(Measuring, PairsJoinWhenTheyAreCloseAndTurnWhenTheyBend) {
  EXPECT_EQ(Quantity(MeasureState::Pairs,
                     {At(0, 1000), At(100, 1000), At(110, 990), At(140, 1030), At(140, 1041), At(140, 1061),
                      At(140, 1061), At(142, 1161), kInABox},
                     2),
            "540\r");
  EXPECT_THAT(sections, ElementsAre(DgSection{200, false, false}, DgSection{100, true, true},
                                    DgSection{40, false, false}, DgSection{200, false, true}));
  ASSERT_EQ(log.size(), 4U);
  EXPECT_EQ(log.front(), (DgLogEntry{Kind::Line, {100, 1000}, {0, 1000}}));
}

TEST(LengthRun, ATurnIsMoreThanEightDegreesInAnyDirection) {
  for (const auto& [first, second, turned] : std::vector<std::tuple<DgPoint, DgPoint, bool>>{
           {{100, 0}, {100, 13}, false},
           {{100, 0}, {100, -15}, true},
           {{-100, 6}, {-100, -6}, false},
           {{-100, 8}, {-100, -8}, true},
           {{0, 100}, {0, -100}, true},
       }) {
    LengthRun run({}, false, {});
    run.AddLengthPoint(first);
    run.AddLengthPoint(first);
    run.AddLengthPoint({first.x + second.x, first.y + second.y});
    ASSERT_EQ(run.Sections().size(), 2U);
    EXPECT_EQ(run.Sections().back().turned, turned) << second.x << ' ' << second.y;
  }
}

TEST_F(Measuring, AnOddPointStartsThePairsAgain) {
  EXPECT_EQ(
      Quantity(MeasureState::Pairs, {At(0, 0), At(0, 9), At(0, 20), kInABox, At(0, 0), At(30, 40), kInABox}),
      "50\r");
  EXPECT_TRUE(Showed("You must take off PAIRS of points here. Start Again."));
  EXPECT_EQ(sections.size(), 1U);
}

TEST_F(Measuring, MetricLengthsHaveTenthsAndALengthOfZeroIsWarnedOf) {
  disk.Write(sample::kDataDir + "PMM.TXT", sample::TapChartFile({}));
  start.mode = DgMode::PipingMetric;
  EXPECT_EQ(Quantity(MeasureState::Continuous, {At(0, 0), At(30, 40), At(30, 64), kInABox}, 50), "3.7\r");
  EXPECT_THAT(sections, ElementsAre(DgSection{25, false, false}, DgSection{12, true, true}));

  EXPECT_EQ(Quantity(MeasureState::Continuous, {At(5, 5), kInABox, Typed(" ")}), "0.0\r");
  EXPECT_THAT(Boxes(), ElementsAre("Warning, length of zero entered"));
}

TEST_F(Measuring, ARunOfMoreThanFiftySectionsStartsAgain) {
  std::vector<Step> steps;
  for (int y = 0; y <= 51; ++y) steps.push_back(At(0, y));
  steps.insert(steps.end(), {At(0, 0), At(7, 0), kInABox});
  EXPECT_EQ(Quantity(MeasureState::Continuous, steps), "7\r");
  EXPECT_TRUE(Showed("Warning! You've taken off 46 pieces of 50 allowed on one audit trail line."));
  EXPECT_TRUE(Showed("You took off more than 50 sections on one run. Start Again."));
  EXPECT_EQ(terminal.bells, 6);
}

TEST_F(Measuring, AreasOfAPointARectangleAndAnOutline) {
  EXPECT_EQ(Quantity(MeasureState::Area, {At(5, 5), kInABox}), "0\r");
  EXPECT_EQ(Quantity(MeasureState::Area, {At(0, 0), At(10, 20), kInABox}), "200\r");
  EXPECT_EQ(log.size(), 4U);
  EXPECT_EQ(Quantity(MeasureState::Area, {At(10, 10), At(10, 40), At(50, 10), kInABox}, 0.5), "150\r");
  EXPECT_EQ(log.back(), (DgLogEntry{Kind::Line, {25, 5}, {5, 5}}));
}

TEST_F(Measuring, AnOutlineEndsAtItsSeventyFifthPoint) {
  std::vector<Step> steps{At(10, 0)};
  for (int y = 0; y < 74; ++y) steps.push_back(At(0, y));
  steps.push_back(Typed(" "));
  EXPECT_EQ(Quantity(MeasureState::Area, steps), "365\r");
  EXPECT_TRUE(Showed("Warning: you've taken off 66 points out of 75 allowed in an area"));
  EXPECT_EQ(terminal.bells, 10);
  EXPECT_THAT(Boxes(), ElementsAre("Warning!  You have exceeded max points. Area will now be computed."));
}

TEST(DigitizedLog, AFullLogOverwritesItsOldestEntry) {
  DigitizedLog log;
  for (int i = 1; i <= 500; ++i) log.LogDgLine({}, {1, 2}, {3, static_cast<double>(i)});
  log.LogDgPoint({.code = 7}, {8, 9});
  EXPECT_EQ(log.Count(), 500);
  EXPECT_EQ(log.Last(), 1);
  EXPECT_EQ(log.Entry(1), (DgLogEntry{Kind::Point, {8, 9}, {0, 0}}));
  EXPECT_EQ(log.Entry(500).second.y, 500);
  EXPECT_EQ(log.LastOwner().code.number, 7);
}

}  // namespace
}  // namespace kv::test
