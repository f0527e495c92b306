/*
 * Drives the tablet probe program against a scripted tablet that replies to given commands, can
 * stream bytes unasked and records what it hears. The first tests call the parsers and decoders
 * directly. The next group runs the main function in process with a key script and inspects the
 * screens on which it waited, while the last group starts the real program on a terminal. Since
 * the program changes the serial port's modes, several tests compare them with a copy taken
 * beforehand.
 */
#include "programs/padprobe/padprobe.h"

#include <csignal>

#include "programs/padprobe/command_line.h"
#include "programs/padprobe/report.h"
#include "programs/padprobe/tablet_config.h"
#include "tests/harness/scripted_tablet.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using namespace padprobe;
using testing::EndsWith;

// Reads as 4800 baud, even parity, one stop bit, then the letter G and two sizes of two digits.
const std::string kVnxWord = "4800E1G3648";

// 24000 by 18000 counts as found, and 48000 by 36000 at 1000 lines to the inch.
void ActAsKrtz(ScriptedTablet& tablet) {
  // After a flag byte and a button byte, each coordinate has three bytes of six bits, lowest
  // first: 0x37 * 64 + 5 * 4096 = 24000 and 0x10 + 0x19 * 64 + 4 * 4096 = 18000.
  tablet.Answer("\033M3\033a", "\x40\0\0\x37\5\x10\x19\4"s);
  tablet.Answer("\033C2\033a", "\x40\0\0\x2E\x0B\x20\x32\x08"s);
}

TEST(PadProbeWords, NameThePortAndTheTablet) {
  // Zero stands for a word that names no port. A lone "/" means port 2, while an empty word means
  // none.
  for (const auto& [word, port] : {std::pair{"1", 1},
                                   {"/1", 1},
                                   {"/2", 2},
                                   {" 2", 2},
                                   {"/", 2},
                                   {"12", 0},
                                   {"/3", 0},
                                   {"//1", 0},
                                   {"", 0}})
    EXPECT_EQ(ParsePort(word).value_or(0), port) << word;

  const Tablet tablet = ParseTabletParams("1200O2G1218").value().tablet;
  EXPECT_EQ(std::tuple(tablet.baud, tablet.record.parity, tablet.record.stop_bits),
            std::tuple(1200, Parity::Odd, 2));
  EXPECT_EQ(std::pair(tablet.geom.x.size, tablet.geom.y.size), std::pair(12.0, 18.0));
  // A wrong length or a letter other than G gives no result at all. The words in the next loop
  // have the right shape but an unusable value, so they give a result that is marked invalid.
  for (const char* word : {"4800E1G364", "4800E1G36480", "4800E1H3648"})
    EXPECT_FALSE(ParseTabletParams(word)) << word;
  for (const char* word :
       {"48x0E1G3648", "0000E1G3648", "4801E1G3648", "4800M1G3648", "4800E3G3648", "4800E1G36x8"})
    EXPECT_FALSE(ParseTabletParams(word).value().valid) << word;
}

TEST(PadProbeReports, AreDecodedByTheLayoutOfTheirType) {
  const struct {
    TabletType type;
    std::string report;
    TabletReading reading;
  } cases[] = {
      {TabletType::Rx, "\x9D\x68\7\x74\3", {false, false, 5, {1000, 500}}},
      {TabletType::Rx, "\xE8\x68\7\x74\3", {true, true, 0, {-1000, 500}}},
      {TabletType::Krtz, "\x42\x13\1\2\3\4\5\6", {false, true, 19, {12417, 24900}}},
      {TabletType::Krtz, "\x41\1\1\2\3\4\5\x16", {true, false, 1, {12417, -24900}}},
      {TabletType::Dotslate, "\x67\x10\6\x08\3", {false, false, 9, {400, 200}}},
  };
  for (const auto& [type, report, reading] : cases)
    EXPECT_EQ(DecodeReport(RecordOf(type).report, report), reading);
}

TEST(PadProbeSwitches, AllOffAndAllOnAreTheEndsOfEveryTable) {
  const auto summary = [](const TabletConfig& c) {
    return Concat(c.baud, ' ', c.parity, ' ', c.resolution, ' ', c.emulation, ' ', c.mode, ' ', c.size);
  };
  // Bit 3 of the first byte runs opposite to the others: it is set beside the zeros and clear
  // beside the ones.
  EXPECT_EQ(summary(DecodeConfig({0x08, 0, 0})), "19200 None 100 LX / KRTZ Remote Request 42 x 60");
  EXPECT_EQ(summary(DecodeConfig({0xF7, 0xFF, 0xFF})), "150 Odd 100 RXII 1812 Stream 12 x 12");
}

struct PadProbe : RigTest {
  // Port 1 leads to the scripted tablet. Port 2 stays without a variable, which the test of
  // failing queries depends on.
  PadProbe() { environment.variables["KV_COM1"] = tablet.Path(); }

  int Probe(const std::vector<std::string>& words, std::string_view keys) {
    environment.parameters = {"padprobe"};
    environment.parameters.insert(environment.parameters.end(), words.begin(), words.end());
    terminal.script = keys;
    const int exit_code = PadProbeMain(machine);
    // Leftover keys mean that the program asked fewer questions than the test expected, so that
    // fails as well.
    EXPECT_EQ(terminal.script, "") << Transcript();
    return exit_code;
  }

  // A row, counted from 1, of the first screen that waited for a key with this text on it.
  std::string RowBeside(std::string_view text, int row) const {
    for (const Display& display : terminal.waits)
      for (int any = 0; any < Display::kRows; ++any)
        if (Contains(display.Text(any), text)) return TrimRight(display.Text(row - 1));
    return Concat("no screen with ", text, " in:\n", Transcript());
  }

  // Runs the diagnostics of a sound tablet but for the given replies.
  int Diagnose(const std::map<std::string, std::string>& faults, std::string_view keys = " 33") {
    ActAsKrtz(tablet);
    std::map<std::string, std::string> replies = faults;
    // Inserting into a map does not replace existing keys, so a fault that was passed in wins over
    // the sound reply for the same digit.
    replies.insert(
        {{"0", "U0 V2\a1"}, {"1", "U1 00"}, {"2", "U2 3F"}, {"4", "U4 02 01 02 00"}, {"5", "U5 10"}});
    for (const auto& [digit, reply] : replies) tablet.Answer("\033U" + digit, reply + "\r\n");
    return Probe({"/1", kVnxWord}, Concat(" 11 ", keys));
  }

  ScriptedTablet tablet;
};

TEST_F(PadProbe, WakesAndMeasuresAVnxFromTheCommandLine) {
  ActAsKrtz(tablet);
  // Called once the key script has run out. The port's modes have to be read here, while the
  // program is still running; the new script then lets it leave.
  terminal.when_idle = [&] {
    const termios modes = tablet.Modes();
    EXPECT_EQ(cfgetospeed(&modes), B4800);
    EXPECT_FALSE(modes.c_cflag & CSTOPB);
    terminal.script = "3";
    return true;
  };
  EXPECT_EQ(Probe({"/1", kVnxWord}, " "), 0);
  // The first part wakes the tablet. The two requests that end in a fetch the answers set up
  // above, then the resolution of 500 is set on both axes. The final Z is sent on the way out.
  EXPECT_EQ(tablet.Heard(), "\001z0\033\033MB\033M3\033a\033C2\033a\033PX0500\033PY0500\033Z");
}

TEST_F(PadProbe, SetsUpAKrtzAfterAskingAgainForEveryBadAnswer) {
  ActAsKrtz(tablet);
  EXPECT_EQ(Probe({},
                  " 31"
                  "03\r1\r1\r1\r?n"
                  "2X\r\rO\rfast\r0\r\rwide\r48\r-1\r36\r3\r2\ry"
                  "3"),
            0);
  EXPECT_EQ(RowBeside("Correct", 16), "               Baud Rate: (<CR> = 9600)  9600");
  // Set up by hand, the tablet gets the same commands without the waking sequence.
  EXPECT_EQ(tablet.Heard(), "\033M3\033a\033C2\033a\033PX0500\033PY0500\033Z");
}

TEST_F(PadProbe, TellsAnRxItsActiveAreaAndHasNoDiagnosticsForIt) {
  tablet.Answer("Da", "\x80\x60\x5D\x50\x46");  // 12000 by 9040
  tablet.Answer("ha", "\x80\x70\x2E\x28\x23");  // 6000 by 4520
  Probe({"1"}, " 1\r12\r12\r1\rY1 3");
  // The size after r is sent in whole bytes, low byte first: 0xE0 + 0x2E * 256 = 12000 and 0x28 +
  // 0x23 * 256 = 9000. The replies above use seven bits to a byte instead.
  EXPECT_EQ(tablet.Heard(), "Dahar\xE0\x2E\x28\x23");  // 12000 by 9000
  EXPECT_THAT(Transcript(), HasSubstr("Tablet diagnostics are not available for your tablet."));
}

TEST_F(PadProbe, ADotslateThatKeepsTalkingIsSetToTheSizeThatWasTyped) {
  tablet.Stream("\1\2\3");
  Probe({"1"}, " 3\r11\r8.6\r2\rY3");
  // 0x18 + 0x11 * 128 = 2200 and 8 + 0x0E * 128 = 1800. At 200 lines to the inch that is 11 by 9,
  // so the typed 8.6 counts as 9.
  EXPECT_EQ(tablet.Heard(), "Dear\x18\x11\x08\x0E");  // 2200 by 1800, in sevens of bits
}

TEST_F(PadProbe, SendsNothingWithoutAUsableTablet) {
  EXPECT_EQ(Probe({}, "\030"), 0);
  EXPECT_EQ(Probe({"1"}, " 5"), 0);
  EXPECT_EQ(Probe({"1", "4800E1X3648"}, " "), 0);
  EXPECT_EQ(Probe({"1", "0000E1G3648"}, " 1 3"), 0);
  EXPECT_THAT(Transcript(), HasSubstr("Tablet diagnostics are not available for your tablet."));
  // The tablet has listened through four runs, so this covers each of them.
  EXPECT_EQ(tablet.Heard(), "");
}

TEST_F(PadProbe, WithoutAPortEveryQueryFails) {
  EXPECT_EQ(Probe({"2", kVnxWord}, " 11  2 33"), 0);
  EXPECT_EQ(RowBeside("failure in communication", 15),
            "           Y - Axis............................Communication Failed");
  EXPECT_EQ(RowBeside("Communication with Tablet unsuccessful.", 19), "      Echo...........");
}

TEST_F(PadProbe, ASoundTabletPasses) {
  Diagnose({});
  // The bell character in the version is shown as it came and not dropped.
  EXPECT_EQ(RowBeside("Tablet PASSES all tests.", 5), "           Version.............................V2\a1");
  EXPECT_THAT(RowBeside("PASSES", 9), EndsWith(".PASS"));
  EXPECT_THAT(RowBeside("PASSES", 10), EndsWith(".3F"));
  EXPECT_THAT(RowBeside("PASSES", 14), EndsWith(".48.0 inches  PASS"));
  EXPECT_THAT(RowBeside("PASSES", 15), EndsWith(".36.0 inches  PASS"));
  EXPECT_THAT(tablet.Heard(), EndsWith("\033U0\033U1\033U2\033U4\033U5\033Z"));
}

TEST_F(PadProbe, AMalformedReplyIsAFailureToCommunicate) {
  // Each reply breaks its form: the version lacks its bell character, 0F is neither 00 nor FF, 3f
  // is in small letters, and the reply to U4 begins with U5.
  Diagnose({{"0", "U0 V21"}, {"1", "U1 0F"}, {"2", "U2 3f"}, {"4", "U5 02 01 02 00"}, {"5", "U5 01 01 FF"}});
  for (const int row : {5, 9, 10, 14})
    EXPECT_THAT(RowBeside("failure in communication", row), EndsWith(".Communication Failed"));
  EXPECT_THAT(tablet.Heard(), EndsWith("\033U5\033Z"));
}

TEST_F(PadProbe, BadMemoryCondemnsTheController) {
  // The grid fails here too, but the verdict beside the failed memory test is about the
  // controller.
  Diagnose({{"1", "U1 FF"}, {"4", "U4 00 FF"}});
  EXPECT_THAT(RowBeside("controller board has failed", 9), EndsWith(".FAIL"));
}

TEST_F(PadProbe, AFailingGridIsMappedAndToldItsSize) {
  // The reply gives a count, that many good wires in hexadecimal, then 00 for a pass or FF for a
  // failure. Here wires 1, 3 and 10, the sixteenth, are good; on the Y axis none is.
  Diagnose({{"4", "U4 03 01 03 10 FF"}, {"5", "U5 00 FF"}}, "   33");
  EXPECT_THAT(RowBeside("There is a problem in the X- and/or Y-Axis.", 14), EndsWith(".FAIL"));
  EXPECT_EQ(RowBeside("view Y-Axis", 1),
            R"( Inoperative X-Axis Wires indicated by "X";  Good Wires indicated by "-")");
  EXPECT_EQ(RowBeside("view Y-Axis", 3),
            "Wire # | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | A | B | C | D | E | F | 10 |");
  EXPECT_EQ(RowBeside("view Y-Axis", 5),
            "       | - | X | - | X | X | X | X | X | X | X | X | X | X | X | X | - |");
  EXPECT_THAT(RowBeside("All Y-Axis wires are open.", 5), testing::StartsWith("       | Y | Y |"));
  // The command beginning with U9 goes out after a failed grid; the sound tablet above never hears
  // it.
  EXPECT_THAT(tablet.Heard(), EndsWith("\033U5\033U9G\033Z"));
}

TEST_F(PadProbe, AGridWithNoGoodWireIsNotMapped) {
  Diagnose({{"4", "U4 00 FF"}, {"5", "U5 00 FF"}});
  EXPECT_THAT(Transcript(), HasSubstr("All X- and Y-Axis wires are open."));
}

TEST_F(PadProbe, AGarbledWireNumberEndsTheProgramWithThePortAndCursorPutBack) {
  const termios before = tablet.Modes();
  // The small f makes 1f unreadable as a wire number. The program stops there with exit code 0,
  // and what it changed must still be put back.
  EXPECT_EQ(Diagnose({{"4", "U4 02 1f 00"}}, ""), 0);
  EXPECT_EQ(TrimRight(terminal.display.Text(13)),
            "           X - Axis............................ERROR   1f given to UnHex routine");
  EXPECT_EQ(tablet.Modes().c_cflag, before.c_cflag);
  EXPECT_EQ(terminal.display.cursor_shape, CursorShape::Line);
}

TEST_F(PadProbe, ShowsTheSwitchesAndWhatTheyMean) {
  tablet.Answer("\033U3A", "U3A 5D B5 AA\r\n");
  EXPECT_EQ(Probe({"1", kVnxWord}, " 12\003"), 0);
  for (const auto& [row, text] : {
           // Switch 1 is the lowest bit: 0x5D is 01011101, read from the right as on, off, on, on,
           // on, off, on, off.
           std::pair{6, "          |  DIP #1  | On  | Off | On  | On  | On  | Off | On  | Off |"},
           {11, "      Baud Rate......600                    Parity.................Even"},
           {12, "      Stop Bits......1                      Data Bits..............8"},
           {13, "      Transmission...Transmit whether or    Report Format..........Binary"},
           {14, "         (Prox)      not in Proximity       ASCII Counts/Inches....Counts"},
           {15, "      Transmission...Transmit only when in  ASCII Decimal Point....Excluded"},
           {16, "         (Margin)    Margin                 ASCII <LF> Terminator..Included"},
           {17, "      Emulation......GTCO \"L\"               Tablet Size............16 x 20"},
           {18, "      Mode...........Switched Stream Mode"},
           {19, "      Echo...........Off"},
           {20, "      Resolution.....2000 lines per inch"},
       })
    EXPECT_EQ(RowBeside("Tablet Configuration", row), text);
}

// Starts the real program and brings it to the screen that follows the pen. The program is already
// running when the constructor's body begins, but it waits for a key first, so the replies are in
// place before it asks the tablet.
struct PadProbeOnATerminal : testing::Test {
  PadProbeOnATerminal() {
    ActAsKrtz(tablet);
    // 0x29 + 0x0F * 64 = 1001 and 0x10 + 0x1F * 64 = 2000; divided by 500 lines to the inch, they
    // show as 2.002 and 4.000.
    tablet.Answer("\033G", "\x42\x05\x29\x0F\0\x10\x1F\0"s);  // 1001, 2000
    run.Answer("Type any key", " ");
    run.Answer("Enter Choice", "2");
    run.WaitFor("X:     2.002                Y:      4.000");
  }

  Launch Command() const {
    Launch launch = Launch::Of(disk, "padprobe").With("KV_COM2", tablet.Path());
    launch.command.insert(launch.command.end(), {"/2", kVnxWord});
    return launch;
  }

  TempInstallation disk;
  ScriptedTablet tablet;
  // Members are initialised in this order: the modes are saved before the program can change them,
  // and the launch below needs the disk and the tablet to exist.
  const termios before = tablet.Modes();
  TerminalRun run{Command()};
};

TEST_F(PadProbeOnATerminal, FollowsThePenInEachUnit) {
  run.WaitFor("Buttons:  5           00000101");
  run.WaitFor("Proximity:  In Prox      Tablet Identifier:  Enabled");
  run.WaitFor("Tablet Size:   48.00  (X) by   36.00  (Y)   Inches");
  run.WaitFor("Tablet Resolution:  500   (X) by  500   (Y)  lines per inch");
  run.Send(Tty::F1);
  // Centimetres: 2.002 * 2.54 = 5.085. One more F1 gives the bare counts.
  run.WaitFor("X:     5.085                Y:     10.160");
  run.Send(Tty::F1);
  run.WaitFor("X:      1001                Y:       2000");
  tablet.Answer("\033G", "\x41\0\1\0\0\2\0\0"s);
  run.WaitFor("X:         1                Y:          2");
  run.WaitFor("Out of Prox");

  run.Send(Tty::Escape);
  run.Answer("Enter Choice", "2");
  // The unit chosen with F1 survives leaving the screen and coming back.
  run.Answer("Coordinates are in Counts", "\003");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_EQ(tablet.Modes().c_cflag, before.c_cflag);
}

TEST_F(PadProbeOnATerminal, TellsOfAMisbehavingTabletAndStaysInControl) {
  // Bit 6 marks the first byte of a report, so a second byte that has it set is out of step.
  tablet.Answer("\033G", "\x40\x40");
  run.WaitFor("<<< PHASING ERROR >>>");
  tablet.Answer("\033G", "");
  // These digits have bit 6 clear, so no report ever begins and the wait runs out although bytes
  // keep arriving.
  tablet.Stream("0123");
  run.Answer("<<< TIMEOUT >>>", "q");
  // This message is gone again after one cycle, so the screen may never be caught with it.
  run.WaitUntil([&] { return Contains(run.Received(), "Unknown Command"); });
  tablet.Stream("");
  tablet.Answer("\033G", "\x40\0\0\0\0\0\0\0"s);
  run.WaitUntilGone("<<<");

  run.Program().Signal(SIGTERM);
  EXPECT_EQ(run.WaitForExit().exit_code, 128 + SIGTERM);
  EXPECT_EQ(tablet.Modes().c_cflag, before.c_cflag);
}

}  // namespace
}  // namespace kv::test
