/*
 * Checks how device values become surface counts, when a move reaches the mouse hook, and that an
 * ended device leaves the event loop asleep. The pad is named by KV_PAD, and its input is handled
 * as the loop polls.
 */
#include <gmock/gmock.h>

#include "platform/host_pad.h"
#include "tests/harness/scripted_pad.h"
#include "tests/harness/temp_installation.h"

namespace kv::test {
namespace {

TEST(Pad, ScalesADevicesRangeToItsSurface) {
  EXPECT_EQ(ScaleAxis(9000, std::nullopt, 1001), 9000);
  for (const auto& [value, counts] :
       {std::pair{-100, 0}, {400, 250}, {1900, 1000}, {5000, 1000}, {-500, 0}}) {
    // The range is 2000 wide, so 400 lies 500 in and gives 250 of 1000; values beyond it are
    // clamped. Reversed ends mirror the count to 750.
    EXPECT_EQ(ScaleAxis(value, AxisRange{-100, 1900}, 1001), counts);
    EXPECT_EQ(ScaleAxis(value, AxisRange{1900, -100}, 1001), 1000 - counts);
  }
}

TEST(Pad, DeliversAtTheReportHoweverTheBytesArrive) {
  const TempInstallation disk;
  const ScriptedPad pen(disk.Root());
  const Environment environment{.parameters = {}, .variables = {{"KV_PAD", pen.Path()}}};
  EventLoop events;
  HostPad pad(environment, events);
  ASSERT_EQ(pad.Identify(), kWorkingPad);
  std::vector<PadPoint> places;
  pad.SetMouseHook([&places](PadPoint place) { places.push_back(place); });

  // Checked before each byte, so only the last may deliver the point.
  for (const char byte : Pen::Move({12, 34})) {
    EXPECT_TRUE(places.empty());
    pen.Send({&byte, 1});
    events.Poll();
  }
  EXPECT_THAT(places, testing::ElementsAre(PadPoint{12, 34}));
}

TEST(Pad, ADeviceThatHasEndedWakesNobody) {
  const Environment environment{.parameters = {}, .variables = {{"KV_PAD", "/dev/null"}}};
  EventLoop events;
  HostPad pad(environment, events);
  ASSERT_EQ(pad.Identify(), kWorkingPad);
  // /dev/null reports its end at once and stays readable, so watching it further would cut the
  // wait short.
  events.Poll();
  const auto start = std::chrono::steady_clock::now();
  events.Wait(Milliseconds{5});
  EXPECT_GE(std::chrono::steady_clock::now() - start, Milliseconds{5});
}

}  // namespace
}  // namespace kv::test
