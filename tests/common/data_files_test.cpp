#include "common/record_file.h"
#include "common/whole_file.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;

struct Entry : Record<15> {
  static constexpr Int32 position{0};
  static constexpr String<3> name{4};
  static constexpr Chars<2> code{8};
  static constexpr Array<Int16, 1, 2> links{10};
};

Entry Numbered(int number) {
  Entry entry;
  entry.Set(Entry::position, number);
  return entry;
}

TEST(Record, KeepsWhatItDoesNotNameAndTrustsNoLength) {
  Entry entry;
  entry.bytes.fill('x');
  EXPECT_EQ(entry.Get(Entry::name), "xxx");
  entry.Set(Entry::position, -2);
  entry.Set(Entry::name, "a");
  entry.Set(Entry::code, "b");
  entry.Set(Entry::links[2], 0x1234);
  EXPECT_EQ(entry.View(), "\xFE\xFF\xFF\xFF\1axxb xx\x34\x12x");
  EXPECT_EQ(entry.Get(Entry::position), -2);
  EXPECT_THROW(entry.Set(Entry::links[1], 32768), RunError);
  EXPECT_THROW(entry.Get(Entry::links[3]), RunError);
}

TEST(RecordFile, HoldsMoreThanItsBufferInAnyOrder) {
  constexpr int kStride = 3001;
  constexpr int kLast = 299 * kStride;
  Rig rig;
  auto file = Checked(RecordFile<Entry>::Open(rig.files, "R", OpenMode::Create));
  for (int i = 0; i < 300; ++i) file.Write(i * 7 % 300 * kStride, Numbered(i * 7 % 300));
  for (int i = 0; i < 300; ++i) ASSERT_EQ(file.Read(i * kStride), Numbered(i));
  EXPECT_EQ(file.Read(kLast - 1), Entry());
  EXPECT_EQ(IOCheck(file.TryRead(kLast + 1)), 100);
  EXPECT_EQ(IOCheck(file.TryRead(-1)), 100);
  Checked(file.Flush());
  EXPECT_EQ(rig.disk.Read(R"(C:\R)").substr(kLast * 15), "\x2B\1\0\0\0\0\0\0\0\0\0\0\0\0\0"s);
}

TEST(RecordFile, APatchOutlastsTheProgramButAnUnfinishedReplacementDoesNot) {
  for (const auto& [mode, first_byte] : {std::pair{OpenMode::Update, '\1'}, {OpenMode::Replace, 'x'}}) {
    Rig rig;
    rig.disk.Write(R"(C:\R)", Repeat('x', 20));
    Checked(RecordFile<Entry>::Open(rig.files, "R", mode)).Write(0, Numbered(1));
    EXPECT_EQ(rig.disk.Read(R"(C:\R)").front(), first_byte);
    EXPECT_THAT(rig.disk.Read(R"(C:\R)"), testing::EndsWith("xxxxx"));
  }
}

TEST(RecordFile, APutIsOnTheDiskAtOnceOrNotKeptToBeTriedAgain) {
  Rig rig;
  rig.disk.Write(R"(C:\R)", Repeat('x', 30));
  auto file = Checked(RecordFile<Entry>::Open(rig.files, "R", OpenMode::Update));
  file.Write(0, Numbered(1));
  Checked(file.TryPut(1, Numbered(2)));
  const std::string both = Concat(Numbered(1).View(), Numbered(2).View());
  EXPECT_EQ(rig.disk.Read(R"(C:\R)"), both);
  EXPECT_EQ(file.Read(1), Numbered(2));

  rig.files.Fail(FileStep::Write, "R");
  EXPECT_EQ(IOCheck(file.TryPut(1, Numbered(3))), 101);
  rig.files.before = [](FileStep, std::string_view) { return Io<>(); };
  Checked(file.Commit());
  EXPECT_EQ(rig.disk.Read(R"(C:\R)"), both);
  EXPECT_EQ(file.Read(1), Numbered(2));
}

TEST(TextReader, ReadsEitherLineEndUpToCtrlZAndFindsLinesAgain) {
  Rig rig;
  const std::string bytes = "\032one\r\n" + Repeat('x', 40000) + "\r\n\n# two\nlast\032hidden\r\n";
  rig.disk.Write(R"(C:\T)", bytes);
  TextReader text = Checked(TextReader::OpenText(rig.files, "T"));
  std::vector<std::string> lines;
  while (!text.Eof()) lines.push_back(*text.ReadLine(5));
  EXPECT_THAT(lines, ElementsAre("one", "xxxxx", "", "# two", "last"));

  Checked(text.Seek(0));
  EXPECT_EQ(text.Position(), 1);
  EXPECT_EQ(LineSearch("# t", text).value().position, 40009);
  EXPECT_FALSE(LineSearch("hidden", text));

  EXPECT_TRUE(TextReader::OpenText(rig.files, "T", std::ssize(bytes)));
  EXPECT_EQ(TextReader::OpenText(rig.files, "T", std::ssize(bytes) - 1).Error(), IoError::NoMemory);
}

TEST(WholeFile, TakesAFileWhoseBytesAndLinesFitTheLimit) {
  Rig rig;
  rig.disk.Write(R"(C:\W)", "\032a\r\nb");
  EXPECT_EQ(*ReadWhole(rig.files, "W", 5), "\032a\r\nb");
  EXPECT_EQ(ReadWhole(rig.files, "W", 4).Error(), IoError::NoMemory);
  const TextLines text = *ReadTextLines(*Checked(rig.files.Open("W", OpenMode::Read)), 1000);
  EXPECT_THAT(text.lines, ElementsAre("a", "b"));
  EXPECT_EQ(text.Join(), "\032a\r\nb\r\n");

  // An empty line takes more memory than its line end.
  EXPECT_TRUE(TextLines::SplitWithin(Repeat('x', 100), 0, 1000));
  EXPECT_EQ(TextLines::SplitWithin(Repeat('\n', 100), 0, 1000).Error(), IoError::NoMemory);
}

TEST(WriteBuffer, NamesTheStepThatFailed) {
  Rig rig;
  EXPECT_EQ(WriteBuffer(rig.files, "NONE", 0, "x").Message(), "WriteBuffer: Error reseting(2)");
  rig.files.Fail(FileStep::Write, ".BAT");
  EXPECT_EQ(WriteBuffer(rig.files, "AUTOEXEC.BAT", 0, "x").Message(),
            "WriteBuffer: Error Out of room on hard disk.");
}

}  // namespace
}  // namespace kv::test
