#include "screen/printer_file.h"

#include "common/record_file.h"

namespace kv {
namespace {

template <class Layout>
Result<Layout> ReadRecord(FileSystem& files, const std::string& path, int number,
                          std::string_view operation) {
  auto file = RecordFile<Layout>::Open(files, path, OpenMode::Read);
  const Io<Layout> record = file ? file->TryRead(number) : file.Error();
  if (!record) return Failure{Concat(operation, "File: ", path, " Io result= ", record.Error())};
  return *record;
}

Result<> MakeIt(File& file, const PrinterHdr& header) {
  const Io<> written = file.WriteAt(0, Concat(header.AsRecord().View(), PrinterRec::Default().View()));
  if (!written) return Failure{Concat("MakeIt: rec 0/1 ioresult ", written.Error())};
  for (int number = 2; number <= PrinterHdr::kMostPrinters; ++number)
    if (!file.WriteAt(std::int64_t{number} * PrinterRec::kSize, PrinterRec::Blank(number).View()))
      return Failure{Concat("MakeIt: Error writing blank record #", number - 1)};
  return {};
}

Io<> Patch(RecordFile<PrinterRec>& file, int number, const PrinterRec& record) {
  const Io<> written = file.TryWrite(number, record);
  return written ? file.Commit() : written;
}

}  // namespace

Result<> PrinterFile::CheckPrFile() {
  if (!files_.Attributes(Path())) {
    if (Result<> made = MakePrFile(); !made) return made;
    errors_.ErrorBox("Printer file created. Please enter printer info. ", Severity::Warning);
  }
  const Result<PrinterHdr> header = GetRec0();
  if (!header) return header.Error();
  if (const int version = header->Get(PrinterHdr::Version); version != PrinterHdr::kVersion) {
    if (Result<> made = MakePrFile(); !made) return made;
    errors_.ErrorBox("New printer file created. Please re-enter printer info. ", Severity::Warning, version);
  }
  LoadCurrentPrinter();
  return {};
}

const PrinterRec& PrinterFile::CurRec() {
  if (!current_)
    if (const Result<> checked = CheckPrFile(); !checked)
      errors_.FatalStop("Error in PrtCntrl GetRec0: " + checked.Message());
  return current_.value();
}

Result<PrinterHdr> PrinterFile::GetRec0() { return ReadRecord<PrinterHdr>(files_, Path(), 0, "GetRec0: "); }

Result<PrinterRec> PrinterFile::GetRecNum(int number) {
  if (number > header_.Get(PrinterHdr::Count))
    return Failure{"GetRecNum: You don't have that many printers!"};
  if (number < 1) return Failure{"GetRecNum: You can not read record 0"};
  Result<PrinterRec> printer = ReadRecord<PrinterRec>(files_, Path(), number, "GetRecNum: ");
  // A printer is saved at its number, so a damaged one must not lead to another record.
  if (printer) printer->Set(PrinterRec::Number, number);
  return printer;
}

// The printer is on the disk before the header counts it.
Result<> PrinterFile::SaveIt(const PrinterRec& printer) {
  const int number = printer.Get(PrinterRec::Number);
  PrinterHdr header = header_;
  header.Set(PrinterHdr::Current, number);
  if (number > header.Get(PrinterHdr::Count)) {
    header.Set(PrinterHdr::Count, number);
    header.Set(PrinterHdr::Slots, header.Get(PrinterHdr::Slots) - 1);
  }
  auto file = RecordFile<PrinterRec>::Open(files_, Path(), OpenMode::Update);
  Io<> saved = file ? Patch(*file, number, printer) : file.Error();
  if (saved) saved = Patch(*file, 0, header.AsRecord());
  if (!saved) return Failure{Concat("SaveIt: I/O error ", saved.Error())};
  header_ = header;
  current_ = printer;
  return {};
}

Result<> PrinterFile::MakePrFile() {
  const auto failure = [](std::string_view message) {
    return Failure{Concat("MakePrFile: PrtMake: ", message)};
  };
  const auto io_failure = [&](IoError error) { return failure("I/O result = " + PadLeft(Concat(error), 5)); };
  PrinterHdr header;
  header.Set(PrinterHdr::ID, Path());
  header.Set(PrinterHdr::Version, PrinterHdr::kVersion);
  header.Set(PrinterHdr::Count, 1);
  header.Set(PrinterHdr::Slots, PrinterHdr::kMostPrinters - 1);
  header.Set(PrinterHdr::Current, 1);

  const Io<std::unique_ptr<File>> file = files_.Open(Path(), OpenMode::Replace);
  if (!file) return io_failure(file.Error());
  if (const Result<> made = MakeIt(**file, header); !made) return failure(made.Message());
  if (const Io<> committed = (*file)->Commit(); !committed) return io_failure(committed.Error());
  return {};
}

Result<> PrinterFile::WriteHdr() {
  auto file = RecordFile<PrinterRec>::Open(files_, Path(), OpenMode::Update);
  if (!file) return Failure{"Unable to find " + Path()};
  Checked(Patch(*file, 0, header_.AsRecord()));
  return {};
}

void PrinterFile::LoadCurrentPrinter() {
  const Result<PrinterHdr> header = GetRec0();
  if (!header) errors_.FatalStop("Error in PrtCntrl GetRec0: " + header.Message());
  header_ = *header;

  if (const int number = header_.Get(PrinterHdr::Current);
      number < 1 || number > header_.Get(PrinterHdr::Count)) {
    errors_.ErrorBox(number < 1 ? "SysInfo.Dat's Printer number was too small. It was  reset to printer #1"
                                : "SysInfo.Dat's Printer number was too large. It was  reset to printer #1",
                     Severity::Warning, number);
    header_.Set(PrinterHdr::Current, 1);
    Ignore(WriteHdr());
  }
  const Result<PrinterRec> printer = GetRecNum(header_.Get(PrinterHdr::Current));
  if (!printer) errors_.FatalStop("Error in PrtCntrl GetRecNum: " + printer.Message());
  current_ = *printer;
}

}  // namespace kv
