#include "tests/digitizer/pen_rig.h"

namespace kv::test {
namespace {

using testing::IsEmpty;

const std::string kNoMeasuring = "You cannot count or measure unless you're in the \"qty\" field.";
const Step kTopLeft = At(640, 340), kBoxQ = At(700, 340), kBeside = At(100, 100);

struct DgTest : testing::Test, PenRig {
  using PenRig::Run;
};

TEST_F(DgTest, TouchesAndKeysArriveInAWaitingPrompt) {
  EXPECT_EQ(KeysAfter({kTopLeft, Typed("k"), At(675, 110), At(676, 311), At(3525, 360)}), "AB\rklowQ ");
  EXPECT_EQ(terminal.bells, 0);
  EXPECT_EQ(tablet.Heard(), "");
}

TEST_F(DgTest, ABurstOfTouchesArrivesWholeThroughEitherDriver) {
  for (const char* driver : {"DGBIOS=NO", "DGBIOS=YES"}) {
    disk.Configure(driver);
    KeysAfter({}, [this](Services& s, PenInput&) {
      terminal.when_idle = [&s] {
        return s.console.WaitUntil([&s] { return s.keys.KeyReady(); }, kPatience);
      };
      for (int i = 0; i < 50; ++i) tablet.Send(kTopLeft.bytes + kBoxQ.bytes);
      for (int i = 0; i < 200; ++i) ASSERT_EQ(s.keys.GetCommandKey("AB\rQ", {}), "AB\rQ"[i % 4]);
      throw Halt{0};
    });
    EXPECT_EQ(exit_code, 0) << driver;
  }
}

TEST_F(DgTest, ATouchBesideTheMenuIsRefusedUnlessInputIsAlternate) {
  EXPECT_EQ(KeysAfter({At(600, 100), At(640, 60), At(3526, 100), At(640, 361), kBoxQ}), "Q");
  EXPECT_EQ(Row(23), kNoMeasuring);
  EXPECT_EQ(terminal.bells, 4);

  start.alternate_input = true;
  EXPECT_EQ(KeysAfter({kBeside, kBoxQ}), "Q");
  EXPECT_FALSE(Showed(kNoMeasuring));
}

TEST_F(DgTest, TheSettingsSizeTheBoxesAndAskForABeep) {
  for (const char* line : {"MENWIDE=10", "MENHIGH=20", "DGFREQ=3000", "DGCOUNT=3500"}) disk.Configure(line);
  start.origin = {-500, -500};
  EXPECT_EQ(KeysAfter({At(10, 20), At(11, 101)}), "lowQ");
  EXPECT_EQ(terminal.bells, 2);
}

TEST_F(DgTest, InRowColModeABoxTypesItsPlace) {
  EXPECT_EQ(
      KeysAfter({kTopLeft, At(3525, 61)}, [](Services&, PenInput& pen) { pen.dg.SetTouchRowCol(true); }),
      "1\r1\r6\r39\r");
}

TEST_F(DgTest, ThePenButtonIsIgnoredOrIsTheEnterBoxAtAnyAngle) {
  EXPECT_EQ(KeysAfter({At(640, 340, '2'), kBoxQ}), "Q");
  disk.Configure("DGCR=YES");
  start.angle_tenths = 900;
  EXPECT_EQ(KeysAfter({At(640, 340, '8'), At(320, 160), At(590, 70)}), "\rQlow");
}

TEST_F(DgTest, AfterABadReportAndItsMessageTheNextTouchWorks) {
  const std::string garbled = "Garbled digitizer input. Repeat your entry. (Current digitizer= GTCO)";
  for (const auto& [bytes, message] : std::vector<std::pair<std::string, std::string>>{
           {"10640  0340\r", garbled},
           {"10640  0340  and so on", garbled},
           {"1064" + kTopLeft.bytes, garbled},
           {"10640 50000 \r", "Adjacent electronic devices are interfering with your sonic digitizer."},
       }) {
    // The touch that is made while the box is up is dropped.
    EXPECT_EQ(KeysAfter({FromTablet(bytes), kTopLeft, Typed(" "), kBoxQ}), "Q") << bytes;
    EXPECT_THAT(Boxes(), ElementsAre(message, message));
  }
}

TEST_F(DgTest, OnlyTheFirstStartResetsTheDigitizer) {
  for (const auto& [type, sequence] : {std::pair{"", "\001RS\r\033"}, {"Orbis", "\033Z"}, {"other", ""}}) {
    PenRig rig;
    rig.disk.Configure(Concat("DGRESET=\r\nDGBAUD=4800\r\nDGTYPE=", type));
    rig.tablet.Answer("R", "ready\r");
    rig.disk.Write(sample::kDataDir + "DMI.TXT", sample::TapChartFile({{"drain"}}));
    const auto start_again = [&rig](Services& s, PenInput& pen) {
      EXPECT_EQ(s.keys.GetCommandKey("A", {}), 'A');
      EXPECT_TRUE(pen.dg.FromTouch());
      pen.dg.StartDg(s.keys.SourceReports(), {.origin = {600, 60}, .mode = DgMode::DwvImperial});
      const termios modes = rig.tablet.Modes();
      EXPECT_EQ(cfgetospeed(&modes), B4800);
    };
    EXPECT_EQ(rig.KeysAfter({kTopLeft, kTopLeft}, start_again), "B\rdrain");
    EXPECT_EQ(rig.tablet.Heard(), sequence);
    EXPECT_THAT(rig.Transcript(), HasSubstr("Initializing Digitizer"));
  }
}

TEST_F(DgTest, ALineThatNeverFallsSilentIsReportedOnce) {
  disk.Configure("DGRESET=\r\nDGTYPE=ORBIS");
  tablet.Answer("\033", Repeat('#', 51));
  EXPECT_EQ(KeysAfter({Typed(" "), kBoxQ}), "Q");
  EXPECT_THAT(Boxes(), ElementsAre("Digitizer failed to clear properly."));
}

TEST_F(DgTest, APortThatIsNotOpenIsLeftAlone) {
  disk.Configure("DGBIOS=YES\r\nDGBAUD=19200\r\nDGRESET=");
  EXPECT_EQ(KeysAfter({Typed(kCtrlA), Typed("k")}), "k");
  EXPECT_THAT(Boxes(), ElementsAre("Unable to initialize serial port."));

  start.no_digitizer = true;
  const auto switch_on = [](Services& s, PenInput& pen) {
    pen.dg.StartDg(s.keys.SourceReports(), {.mode = DgMode::PipingImperial});
  };
  EXPECT_EQ(KeysAfter({Typed("k")}, switch_on), "k");
  EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(DgTest, ATouchCountsAsTypedAheadOnlyWithAMenu) {
  const auto touch_ahead = [this](bool ready) {
    return [=, this](Services& s, PenInput&) {
      EXPECT_FALSE(s.keys.KeyReady());
      tablet.Send(kTopLeft.bytes);
      events.Wait(kPatience);
      EXPECT_EQ(s.keys.KeyReady(), ready);
      s.keys.FlushKeys();
    };
  };
  EXPECT_EQ(KeysAfter({kBoxQ}, touch_ahead(true)), "Q");
  disk.Remove(sample::kDataDir + "PMI.TXT");
  EXPECT_EQ(KeysAfter({Typed(kCtrlA), kBoxQ}, touch_ahead(false)), "");
}

}  // namespace
}  // namespace kv::test
