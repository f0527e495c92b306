/*
 * Checks how the configuration file is found, read and rewritten, and how the system record and
 * the settings drawn from it behave. A test fills a Rig's environment, disk or clock first, since
 * the code under test reads them when it runs. The Config tests build their object directly; the
 * others go through Rig::Run and judge the outcome by the file's bytes, the boxes shown or the
 * number that the run returns. Table-driven tests of whole runs take a fresh Rig for each case, so
 * nothing carries over.
 */
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using sample::kConfigFile;
using sample::kSysInfoFile;

// Gives the value or the failure's message, so one comparison covers both outcomes.
std::string Said(const Result<std::string>& result) { return result ? *result : result.Message(); }

TEST(Config, LooksUpKeysAndDirectories) {
  Rig rig;
  rig.environment.variables["KV"] = "xc";
  rig.environment.variables["kvprod"] = R"(A:\Prod\)";
  rig.disk.Write(R"(A:\PROD\XC\DATA\KVT.TXT)",
                 "DATA=c:\\est\\\r\n.note\n\ndata=d:\\other\\\r\nPRINT=X\r\nTMP=\r\nBIDS=B\\\r\n"
                 " HELP=H\r\nNAME=caf\x82\x81\x87\x91\x94\xA4\x85\xA0=1\r\nLONG=" +
                     Repeat('x', 90) + "\r\n\032NO EQUALS");
  Config config(rig.environment, rig.files);
  // The second DATA line wins over the first, and its directory also answers for PRINT and for
  // BIDDIR, which has no line. The text after the Ctrl-Z has no "=" and would make the load fail
  // if it were read as a line.
  for (const auto& [key, directory] : {std::pair{"HOME", R"(A:\Prod\XC\)"},
                                       {"PRINT", R"(D:\OTHER\)"},
                                       {"BIDDIR", R"(D:\OTHER\)"},
                                       {"TMP", "KVTTXT: can't find path to \"TMP\""},
                                       {"HELP", "KVTTXT: can't find path to \"HELP\""}})
    EXPECT_EQ(Said(config.LookupPath(key)), directory);
  // The value is split off at the first "=", so the second one stays in it. The literal is in two
  // parts because the letters AA would otherwise be taken into the hex escape before them.
  EXPECT_EQ(Said(config.GetValue("name")),
            "CAF\x90\x9A\x80\x92\x99\xA5"
            "AA=1");
  // Of the 90 characters 75 are left, which make 80 together with "LONG=".
  EXPECT_EQ(Said(config.GetValue("LONG")), Repeat('X', 75));
  EXPECT_EQ(Said(config.BidDir("0120")), R"(B\120\)");
}

TEST(Config, SaysWhyItCannotBeLoaded) {
  // Each pair costs more memory than its line.
  std::string pairs;
  for (int key = 0; key < 200'000; ++key) pairs += Concat('K', key, "=\r\n");
  // A message holds at most 80 characters.
  const std::string root = R"(C:\)" + Repeat('r', 41) + '\\';
  struct Case {
    std::string product, text, message, root = "";
  };
  // The text is stored under XB, so product XA finds no file. In the KV case of 50 letters, 35
  // characters of message leave room for 45. In the last case 23 characters of message, 45 of root
  // and 12 of path make 80, which cuts the final "TXT".
  for (const Case& c : {Case{"", "A=1", "KVTTXT: Unable to find KV in DOS environment"},
                        {"ab", "A=1", "KVTTXT: Unknown product code in KV=AB"},
                        {"XA", "A=1", R"(KVTTXT: unable to open \XA\DATA\KVT.TXT)"},
                        {"XB", ".only\r\n\r\n", "KVTTXT: KVT.TXT was empty."},
                        {"XB", "A=1\r\nbroken\r\n", R"(KVTTXT: \XB\DATA\KVT.TXT's line has no "=")"},
                        {"XB", pairs, "Not enough memory."},
                        {Repeat('x', 50), "A=1", "KVTTXT: Unknown product code in KV=" + Repeat('X', 45)},
                        {"XB", "A=1", "KVTTXT: unable to open " + root + R"(XB\DATA\KVT.)", root}}) {
    Rig rig;
    rig.environment.variables["KV"] = c.product;
    rig.environment.variables["KVPROD"] = c.root;
    rig.disk.Write(kConfigFile, c.text);
    EXPECT_EQ(Said(Config(rig.environment, rig.files).GetValue("A")), c.message);
  }
}

TEST(ConfigLineWriter, ChangesOnlyTheKeysLines) {
  using Existing = ConfigLineWriter::Existing;
  // Longer than any value that a lookup returns, to show that rewriting the file does not shorten
  // other lines.
  const std::string other = "other=" + Repeat('x', 300) + "\r\n";
  Rig rig;
  rig.Run("", [&](Services& s) {
    const auto expect = [&](const Result<bool>& changed, bool expected, const std::string& text) {
      EXPECT_EQ(*changed, expected);
      EXPECT_EQ(rig.disk.Read(R"(C:\K.TXT)"), text);
    };
    // There is no K.TXT yet, so this call creates it. Each later step works on the file that the
    // step before left.
    expect(s.config_writer.SetKeyLine("K.TXT", "mono", "Mono=Yes"), true, "Mono=Yes\r\n");
    rig.disk.Write(R"(C:\K.TXT)", " mono=yes\n\n" + other + "MONOX=1\r\n");
    expect(s.config_writer.SetKeyLine("K.TXT", "MONO", ""), true, other);
    // No line for the key is left to replace, so the empty text is added as a line of its own, and
    // the call still reports a change.
    expect(s.config_writer.SetKeyLine("K.TXT", "MONO", ""), true, other + "\r\n");
    expect(s.config_writer.SetKeyNumber("K.TXT", "Port", 2), true, other + "\r\nPort=2\r\n");
    // Keep leaves the number that is there and reports no change; without it, the next call
    // replaces the line, including the spelling of its key.
    expect(s.config_writer.SetKeyNumber("K.TXT", "PORT", 1, Existing::Keep), false, other + "\r\nPort=2\r\n");
    expect(s.config_writer.SetKeyNumber("K.TXT", "PORT", 1), true, other + "\r\nPORT=1\r\n");
    EXPECT_EQ(s.config_writer.SetKeyLine(R"(NO\K.TXT)", "A", "A=1").Message(),
              R"(Unable to open file NO\K.TXT)");
  });
}

TEST(ConfigLineWriter, AFailedReplacementIsAFailureAndKeepsTheFile) {
  Rig rig;
  const std::string before = rig.disk.Read(kConfigFile);
  const auto set_key = [](Services& s) { EXPECT_FALSE(s.config_writer.SetKeyLine(kConfigFile, "A", "A=1")); };
  rig.files.Fail(FileStep::Write, "KVT.TXT");
  // A failed write ends the run with 101, whereas the two failures after it are reported in a box.
  EXPECT_EQ(rig.Run("", set_key), 101);
  rig.files.Fail(FileStep::Commit, "KVT.TXT");
  rig.Run(" ", set_key);
  EXPECT_THAT(rig.Boxes(), ElementsAre(R"(Error renaming to C:\XB\DATA\KVT.TXTwhile adding A=1)"));
  rig.disk.MakeReadOnly(kConfigFile);
  rig.Run(" ", set_key);
  EXPECT_THAT(rig.Boxes(), ElementsAre(R"(Error erasing C:\XB\DATA\KVT.TXT while adding A=1)"));
  EXPECT_EQ(rig.disk.Read(kConfigFile), before);
}

TEST(Sysdata, ShowsAConfigurationFailureOfTheLongestLengthWhole) {
  Rig rig;
  rig.environment.variables["KV"] = Repeat('x', 50);
  EXPECT_EQ(rig.Run(" ", [](Services& s) { s.sysdata.GetPath("DATA"); }), 0);
  EXPECT_THAT(rig.Boxes(), ElementsAre("KVTTXT: Unknown product code in KV=" + Repeat('X', 45)));
}

TEST(Sysdata, StampsTheDateOnlyUntil1999) {
  // In 2000 the file keeps the date that it already had.
  for (const auto& [year, stamp] : {std::pair{1995, "7/04/95"}, {2000, "3/02/94"}}) {
    Rig rig;
    rig.clock.now = {.year = year, .month = 7, .day = 4};
    rig.Run("", [](Services& s) { s.sysdata.GetConfig("ANY"); });
    // The first of the eight bytes is the length, 7, of the date that follows it.
    EXPECT_EQ(rig.disk.Read(kSysInfoFile).substr(111, 8), Concat('\7', stamp));
  }
}

TEST(Sysdata, SetsAToggleAtOnceAndChangesNothingElse) {
  Rig rig;
  // Filled with a byte that is not zero, so that clearing the toggle at 184 + 42 shows, as would a
  // stray change anywhere else.
  std::string bytes(478, '\xEE');
  rig.disk.Write(kSysInfoFile, bytes);
  rig.Run("", [&](Services& s) {
    s.sysdata.SetToggle(Toggle::PrintingDisabled, false);
    bytes[184 + 42] = 0;
    EXPECT_EQ(rig.disk.Read(kSysInfoFile), bytes);
    // With the file gone, the answers below can only come from the record held in memory.
    rig.disk.Remove(kSysInfoFile);
    EXPECT_FALSE(s.sysdata.GetToggle(Toggle::PrintingDisabled));
    EXPECT_EQ(s.sysdata.MustGetSys().Get(SysInfoRec::BidStr), "\xEE\xEE\xEE\xEE");
  });
}

TEST(Sysdata, NeverWritesARecordThatItCouldNotAccept) {
  // The first record has the full length but no current bid; the second is one byte short. Both
  // are refused on reading, so the write that follows is refused as well, which makes two boxes
  // and takes two keys.
  for (const auto& [bytes, message] :
       {std::pair{std::string(478, '\0'),
                  "You must make a bid current in the Bid Directory before proceeding"},
        {std::string(477, 'x'), R"(Sysdata: error reading "C:\XB\DATA\SYSINFO.DAT" (100))"}}) {
    Rig rig;
    rig.disk.Write(kSysInfoFile, bytes);
    EXPECT_EQ(rig.Run(kCtrlA + kCtrlA, [](Services& s) { s.sysdata.SetToggle(Toggle::PadInUse, true); }), 0);
    EXPECT_THAT(rig.Boxes(), ElementsAre(message, "PutSys called without having previously called GetSys"));
    EXPECT_EQ(rig.disk.Read(kSysInfoFile), bytes);
  }
}

TEST(Sysdata, TheMasterTablesDefaultToBid9999) {
  Rig rig;
  rig.Run("", [&](Services& s) {
    EXPECT_EQ(s.sysdata.GetPath("MASTERTAB"), R"(C:\XB\MASTER\)");
    rig.disk.Configure("MASTERTAB=");
    // The configuration has been read already, so it must be forgotten before the changed line can
    // take effect.
    s.sysdata.ForgetConfig();
    EXPECT_EQ(s.sysdata.GetPath("MASTERTAB"), R"(C:\XB\BIDS\9999\)");
  });
}

TEST(Sysdata, TheCursorFollowsTheVariableThenTheKey) {
  struct Case {
    const char *variable, *key;
    CursorShape shape;
  };
  // An empty variable leaves the choice to the key, and one that is set overrides it. A blank
  // after the comma is accepted, but one before it gives the line cursor, just as "NO" does.
  for (const Case& c : {Case{"", "", CursorShape::Block},
                        {"", "NO", CursorShape::Line},
                        {"0, 13", "6,7", CursorShape::Block},
                        {"0 ,13", "", CursorShape::Line},
                        {"", "32,0", CursorShape::Hidden}}) {
    Rig rig;
    rig.environment.variables["CURSOR"] = c.variable;
    rig.disk.Configure(Concat("CURSOR=", c.key));
    rig.Run("", [](Services& s) { s.sysdata.GetPath("DATA"); });
    EXPECT_EQ(rig.terminal.display.cursor_shape, c.shape) << c.variable << '/' << c.key;
  }
}

}  // namespace
}  // namespace kv::test
