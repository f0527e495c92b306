/*
 * Lists records of a bid's take-off files or of the bid directory, and lets single records be
 * revised. Run asks for a bid and a printer, then goes round two inner loops: ChooseFile opens a
 * file, and AskRecordRange and Examine take turns until Q. Open sets the kind, the file and the
 * last record number, on which the reading, listing and writing methods rely. A table of file
 * kinds supplies the functions that differ from one file to another, so the loops are the same for
 * all five.
 */
#include "programs/recordtools/fileexam.h"

#include <algorithm>
#include <array>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/text.h"
#include "programs/recordtools/exam_editors.h"
#include "programs/recordtools/exam_lines.h"
#include "takeoff/bid_records.h"

namespace kv::recordtools {
namespace {

constexpr int kLastRecordNumber = 32767;
constexpr int kRecordsInPage = 20;

// One of the files that can be examined.
struct FileKind {
  KeyCode key;
  std::string_view extension;  // none for the bid directory, which belongs to no bid
  int record_size;
  int (*last_record)(const ExamRecord& header);
  Lines (*heading)(const Wip&);
  Lines (*lines)(int number, const ExamRecord&, const Wip&);
  void (*edit)(Revision&);
};

// The item file's count sets no limit, so that the lines behind a damaged header can still be reached.
int LastItem(const ExamRecord& /*header*/) { return kLastRecordNumber; }
// Records are numbered from the header at 0, so a count of 12 makes 11 the last. LastMisc differs:
// its field is already the last number.
int LastSysData(const ExamRecord& header) { return header.Get(SysHeader::Count) - 1; }
int LastMisc(const ExamRecord& header) { return header.Get(MiscHeader::m_nel); }
int LastMultiplier(const ExamRecord& header) { return header.Get(MulHeader::Count) - 1; }
int LastBid(const ExamRecord& /*header*/) { return BidDirRec::kMostBids; }

// The item file must stay first and the bid directory last, because the two pointers below take
// the front and the back of this table.
constexpr auto kFileKinds = std::to_array<FileKind>({
    {'I', ".ITM", ItemRec::kSize, LastItem, ItmHeading, ItmLine, EditItm},
    {'S', ".SYS", SysDataRec::kSize, LastSysData, SysHeading, SysLine, EditSys},
    {'M', ".MSC", MiscRec::kSize, LastMisc, MscHeading, MscLine, EditMsc},
    {'U', ".MUL", MulRec::kSize, LastMultiplier, MulHeading, MulLine, EditMul},
    {'B', "", BidDirRec::kSize, LastBid, BidDirHeading, BidDirLine, EditBidDir},
});
constexpr const FileKind* kItemFile = &kFileKinds.front();
constexpr const FileKind* kBidDirectory = &kFileKinds.back();

struct RecordRange {
  int first;
  int last;
  bool revise;
};

class FileExam {
 public:
  explicit FileExam(Services& s) : s_(s), screen_(s.screen, s.keys, s.fields) {}

  void Run() {
    StartFileExam();
    screen_.SkipLines(2);
    AskBid();
    if (AskYesNo("Do you wish to print these records? "))
      screen_.PrintOn(Checked(s_.outputs.Rewrite(kPrinterName)));
    // ChooseFile gives false when the file cannot be opened, and the bid is then asked for again
    // before the menu returns.
    do {
      while (!ChooseFile()) AskBid();
      while (const std::optional<RecordRange> range = AskRecordRange()) Examine(*range);
      file_.reset();
      screen_.NewLine();
    } while (AskYesNo("Do you wish to continue? "));
    screen_.SayLine();
    screen_.CloseListing();
  }

 private:
  void StartFileExam() {
    s_.screen.S_ClrScr();
    screen_.SayLine("KVT's File Examination Program");
    const Point cursor = s_.screen.S_WhereXY();
    const SysInfoRec sys = s_.sysdata.MustGetSys();
    // The cursor goes back to its place under the title, so the dialogue goes on there wherever
    // the read left it.
    s_.screen.S_GotoXY(cursor);
    bid_ = sys.Get(SysInfoRec::BidStr);
    prefix_ = sys.Get(SysInfoRec::CurWrkVol);
  }

  void AskBid() {
    screen_.Say("Enter a bid number: (Q to quit) (C for current)");
    std::string bid = screen_.AskText(screen_.Column(), 4, {DigitKeys, "CQ"});
    // Halt leaves Run without reaching its last lines, so the listing has to be closed here first.
    if (bid.starts_with('Q')) {
      screen_.CloseListing();
      throw Halt{0};
    }
    if (bid.starts_with('C')) bid = s_.sysdata.MustGetSys().Get(SysInfoRec::BidStr);
    // An empty answer keeps the bid and prefix already set. C has become a bid number by now and
    // takes the same path as a typed one.
    if (!bid.empty()) {
      prefix_ = s_.sysdata.GBP(bid);
      bid_ = ZeroPad4(bid);
    }
    screen_.SayLine();
  }

  bool AskYesNo(std::string_view question) {
    screen_.Say(Concat(question, "(cr = No)"));
    return screen_.AskKey({YesNoKeys, Key::Enter}) == 'Y';
  }

  bool ChooseFile() {
    while (true) {
      screen_.NewLine();
      screen_.Say("File: S)ys, I)tem,  M)isc., B)id directory_name W)ip mUL P(refix");
      const KeyCode key = screen_.AskKey("BIMPSUW");
      if (key == 'P') AskPrefix();
      // P matches no kind, so nothing is opened and the menu comes round again with the new
      // prefix.
      const auto* const kind = std::ranges::find(kFileKinds, key, &FileKind::key);
      const bool failed = kind != kFileKinds.end() && !Open(*kind);
      if (failed) {
        screen_.NewLine();
        screen_.Say(kind == kBidDirectory ? "Can't open BIDDir " : "Can't open " + TakeOffName(".xxx"));
      }
      screen_.NewLine();
      if (key != 'P') return !failed;
    }
  }

  void AskPrefix() {
    screen_.SkipLines(3);
    screen_.Say("Enter new prefix  ");
    const std::string typed =
        screen_.AskText(screen_.Column(), 10, WritableKeys, EchoUpperBeep | Option::Backslash);
    // A bare drive such as "C:" is kept as typed; other prefixes go through WithBackslash, since
    // TakeOffName joins the file name directly to the prefix.
    if (!typed.empty()) prefix_ = typed.ends_with(':') ? typed : WithBackslash(typed);
  }

  std::string TakeOffName(std::string_view extension) const { return Concat(prefix_, "TO", bid_, extension); }

  // For reading only, so that a file that is write-protected can be listed.
  bool Open(const FileKind& kind) {
    // Set before the header is read, because Read takes the record size from it.
    kind_ = &kind;
    const std::string path = kind_ == kBidDirectory ? Concat(s_.sysdata.GetPath("DATA"), kBidDirFileName)
                                                    : TakeOffName(kind.extension);
    Io<std::unique_ptr<RecordPages>> file =
        RecordPages::Open(s_.files, path, OpenMode::Read, kind.record_size);
    file_ = file ? *std::move(file) : nullptr;
    // The bid directory's limit does not depend on a header, so an empty record stands in. That is
    // why the test below must look at the file as well.
    const Io<ExamRecord> header = kind_ == kBidDirectory ? ExamRecord() : Read(0);
    if (!file_ || !header) {
      file_.reset();
      return false;
    }
    last_record_ = kind.last_record(*header);
    return true;
  }

  // Gives nothing for Q.
  std::optional<RecordRange> AskRecordRange() {
    screen_.Say(R"(Record no.: (Pg_up/down, W = WIP, Q = Quit, or  "rec# R"  to revise) )");
    const KeyCode key = screen_.AskKey({DigitKeys, Key::PgDn, Key::PgUp, "QW"}, kExamOptions - Option::Echo);
    int count = 1;
    bool revise = false;
    if (key == Key::PgUp || key == Key::PgDn) {
      // Paging moves on from the last range's first record: 40 becomes 60 on PgDn, while PgUp from
      // 10 gives -10, which is raised to 0 below.
      first_ += key == Key::PgUp ? -kRecordsInPage : kRecordsInPage;
      count = kRecordsInPage;
    } else if (IsDigit(key)) {
      first_ = screen_.AskNumberAtCursor({Key::PgDn, Key::PgUp, " R"}, kExamOptions).value_or(0);
      // The key that ends the number decides what follows: R revises that one record, and a space
      // asks for a count, so 120 with a count of 5 lists 120 to 124.
      revise = screen_.LastKey() == 'R';
      if (screen_.LastKey() == ' ') count = AskCount();
    } else if (key == 'W') {
      wip_.mode = true;
    }
    first_ = std::max(first_, 0);
    screen_.NewLine();
    if (key == 'Q') return std::nullopt;
    // A first record beyond the last gives an empty range, for which Examine shows the heading
    // alone.
    return RecordRange{first_, std::min(first_ + count - 1, last_record_), revise};
  }

  int AskCount() {
    screen_.Say(" ");
    return std::max(screen_.AskNumberAtCursor(NoKeys, kExamOptions | Option::ReadFirstKey).value_or(1), 1);
  }

  void Examine(const RecordRange& range) {
    screen_.ListLines(kind_->heading(wip_));
    for (int number = range.first; number <= range.last; ++number) {
      const Io<ExamRecord> record = Read(number);
      if (!record) {
        // A failed read does not end the listing, so records after a bad one are still reached.
        // The message goes to the screen even when the listing is printed.
        screen_.SayLine(record.Error() == IoError::ReadPastEnd && kind_ != kItemFile ? "EOF" : "IOR");
        continue;
      }
      Revision revision{screen_, wip_, kind_->lines, number, *record};
      revision.Show();
      if (!range.revise) continue;
      kind_->edit(revision);
      WriteBack(number, revision.record);
    }
  }

  Io<ExamRecord> Read(int number) {
    if (!file_) return IoError::NotOpen;
    ExamRecord record;
    const Io<> read = file_->Read(number, std::span(record.bytes).first(kind_->record_size));
    if (!read) return read.Error();
    return record;
  }

  void WriteBack(int number, const ExamRecord& record) {
    // The path comes from the file still open for reading, which is let go only when the new one
    // takes its place. A failure here is a run-time error.
    file_ = Checked(RecordPages::Open(s_.files, file_->Path(), OpenMode::Update, kind_->record_size));
    Checked(file_->Write(number, record.View().substr(0, kind_->record_size)));
    Checked(file_->Commit());
  }

  Services& s_;
  ExamScreen screen_;
  std::string bid_;     // as four digits
  std::string prefix_;  // where the take-off files are looked for
  const FileKind* kind_ = kItemFile;
  std::unique_ptr<RecordPages> file_;
  int last_record_ = kLastRecordNumber;
  int first_ = 0;  // of the range last asked for
  Wip wip_;
};

}  // namespace
}  // namespace kv::recordtools

void kv::FileExamMain(Services& s) { recordtools::FileExam(s).Run(); }
