/*
 * Opens an assembly library and indexes its assemblies by ID. ACoreOpen checks the version and
 * record 0, then follows the chain of headers and keeps, for each ID, the number of its header
 * record. Lookups go through that sorted index and read the header from the file each time, so the
 * index holds no copies. LibChain does the walking, both for the headers and for an assembly's
 * contents, which hang together by a different link field.
 */
#include "takeoff/asm_core.h"

#include "takeoff/bid_file_names.h"

namespace kv {
namespace {

constexpr std::string_view kLowestId = "  ";
constexpr std::string_view kHighestId = "~~";
constexpr int kAsmNodeSize = 18;

// Record 0 as far as its version, which even a file that is too small for a library may have.
using VersionPrefix = Record<LibHeader::Version.offset + Int16::size>;

// 0 after a failure.
int GetVersion(FileSystem& files, ErrorReporter& errors, const std::string& path) {
  auto file = RecordFile<VersionPrefix>::Open(files, path, OpenMode::Read);
  if (!file) {
    errors.ErrorBox("Unable to open file, " + path, Severity::Fatal, file.Error());
    return 0;
  }
  const Io<VersionPrefix> prefix = file->TryRead(0);
  if (!prefix) errors.ErrorBox("GetVersion, found corrupt file " + path, Severity::Fatal, prefix.Error());
  return prefix ? prefix->Get(LibHeader::Version) : 0;
}

Outcome<LibHeader, LibFailure> GetRecZero(RecordFile<LibRec>& file) {
  const Io<LibRec> record = file.TryRead(0);
  if (record) return record->As<LibHeader>();
  return LibFailure{record.Error() == IoError::ReadPastEnd
                        ? Concat("ACORE: GetRecZero: ", file.F_Title(), " too small")
                        : Concat("ACORE: GetRecZero: error reading ", file.F_Title()),
                    IOCheck(record)};
}

bool HasIdInRange(const AsmHeader& assembly) {
  const std::string id = assembly.Get(AsmHeader::ID);
  // The stored length byte is compared with the text that Get gives, so an ID whose two lengths
  // disagree is refused. The bounds compare as strings: an empty ID or a single blank falls below
  // the lowest, and "~~A" lies above the highest.
  const int stored_length = assembly.Get(Byte{AsmHeader::ID.offset});
  return stored_length == Length(id) && id >= kLowestId && id <= kHighestId;
}

// Only asks whether there is room; the index allocates its own nodes. When there is not, the box
// also gets the amount that is available.
void NeedNode(std::string_view refusal, const FatalAndMemory& memory, ErrorReporter& errors) {
  if (!memory.TryGetMem(kAsmNodeSize))
    errors.ErrorBox(refusal, Severity::Fatal, static_cast<int>(memory.MaxAvail()));
}

}  // namespace

std::string LibraryPath(Sysdata& sysdata, bool master) {
  if (master) return Concat(sysdata.GetPath("MASTERLIB"), kMasterLibraryName);
  const SysInfoRec sys = sysdata.MustGetSys();
  // Bid 0123 gives TO0123.LIB on the current work volume.
  return sys.Get(SysInfoRec::CurWrkVol) + BidFileNames(sys.Get(SysInfoRec::BidStr)).LibName;
}

LibRec LibChain::Next() {
  // Record number 0 ends a chain, and a number already passed means a circle. Without the second
  // test a damaged chain would be walked for ever.
  if (AtEnd() || HasComeRound()) throw RunError{static_cast<int>(IoError::ReadPastEnd)};
  passed_.insert(next_);
  const LibRec record = file_.Read(next_);
  next_ = record.Get(link_);
  return record;
}

Outcome<AsmCore, LibFailure> AsmCore::ACoreOpen(FileSystem& files, const FatalAndMemory& memory,
                                                ErrorReporter& errors, const std::string& path, bool master) {
  // The version is read first but judged last, so a file that cannot be opened, or is too small
  // for record 0, is returned as that failure and not as a version error.
  const int version = GetVersion(files, errors, path);
  Io<RecordFile<LibRec>> file = RecordFile<LibRec>::Open(files, path, OpenMode::Read);
  if (!file) return LibFailure{"OpenLib: unable to open " + path, IOCheck(file)};
  const Outcome<LibHeader, LibFailure> header = GetRecZero(*file);
  if (!header) return header.Error();
  if (version != LibHeader::kVersion) return LibFailure{Concat("version error in ", path, ' ', version)};

  AsmCore library(*std::move(file), master);
  // The walk refers to the library's own file and is over before the library is returned. A header
  // chain that runs in a circle leaves here as a RunError, not as a LibFailure.
  library.MakeLst(header->Get(LibHeader::FirstHeader), memory, errors);
  return library;
}

std::optional<AsmHeader> AsmCore::NextAsm(std::string_view id) {
  const auto place = ids_.find(id);
  // For the last ID the next place is the end of the index, which HeaderAt turns into nothing.
  return place == ids_.end() ? std::nullopt : HeaderAt(std::next(place));
}

Result<AsmHeader> AsmCore::FindAsm(std::string_view id) {
  if (const std::optional<AsmHeader> assembly = HeaderAt(ids_.find(id))) return *assembly;
  return Failure{Concat("ID ", id, " not in library")};
}

void AsmCore::MakeLst(int first_header, const FatalAndMemory& memory, ErrorReporter& errors) {
  NeedNode("ACore: MakeLst: out of memory for lst_head.", memory, errors);
  NeedNode("ACore: AddToLst: out of memory for lst_tail.", memory, errors);
  for (LibChain headers(file_, first_header, AsmHeader::NextHeader); !headers.AtEnd();) {
    // Taken before Next, which moves on to the following header. With headers 3 and 7 in the
    // chain, asking afterwards would file the assembly of record 3 under 7.
    const int number = headers.NextNumber();
    AddToLst(headers.Next().As<AsmHeader>(), number, memory, errors);
  }
}

void AsmCore::AddToLst(const AsmHeader& assembly, int number, const FatalAndMemory& memory,
                       ErrorReporter& errors) {
  if (!HasIdInRange(assembly))
    return errors.ErrorBox("AddToLst (in AsmCore): out of range ID.", Severity::Fatal);
  NeedNode("ACore: AddToLst: out of memory.", memory, errors);
  // Assignment lets a later header replace an earlier one: if records 4 and 9 follow each other
  // with the same ID, 9 stays. An insert would keep 4.
  ids_[assembly.Get(AsmHeader::ID)] = number;
}

std::optional<AsmHeader> AsmCore::HeaderAt(IdList::const_iterator place) {
  if (place == ids_.end()) return std::nullopt;
  return file_.Read(place->second).As<AsmHeader>();
}

}  // namespace kv
