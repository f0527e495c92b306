/*
 * Copies, moves, lists and erases files by way of the FileSystem. A copy by name opens its source
 * and hands it to the overload for an open file, which plans a buffer, copies, verifies and
 * commits. FMove tries a rename first and falls back on that copy, turning its message into a
 * number. RemoveFiles checks how the directory is spelled, opens it as a Folder and lets
 * RemoveFrom work down through it, comparing identities at each level. Copying reports trouble in
 * its result, while removal ends the program through FatalStop.
 */
#include "common/futil.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/paths.h"

namespace kv {
namespace {

// A copy leaves this much of the disk and of memory unused.
constexpr int kCopyMargin = 2000;
constexpr std::int64_t kLargestCopyBuffer = 65534;
// Verify compares just this much from the start of both files.
constexpr std::size_t kVerifiedBytes = 256;

// Owns neither the file nor the text, so both must outlive it. The path serves only for messages.
struct NamedFile {
  File& file;
  std::string_view path;
};

Failure DiskFailure(IoError error, std::string_view doing, std::string_view path) {
  return {Concat(DiskErrorText(error), doing, path)};
}

// Copies until a read gives no bytes, so it does not depend on the size measured earlier, and a
// short read does no harm. The buffer must hold at least one byte: with an empty one the first
// read would give 0 and pass for the end of the file.
Result<> CopyBytes(NamedFile source, NamedFile target, std::size_t buffer_size) {
  std::string buffer(buffer_size, '\0');
  for (std::int64_t position = 0;;) {
    const Io<std::size_t> count = source.file.ReadAt(position, buffer);
    if (!count) return DiskFailure(count.Error(), " while reading ", source.path);
    if (*count == 0) return {};
    const Io<> written = target.file.WriteAt(position, {buffer.data(), *count});
    if (!written) return DiskFailure(written.Error(), " while writing ", target.path);
    position += static_cast<std::int64_t>(*count);
  }
}

Result<> Verify(NamedFile source, File& copy) {
  // Both blocks start as zeros, so the unread rest of a short file compares equal. For a file of
  // 10 bytes, the other 246 are zeros on both sides.
  std::array<char, kVerifiedBytes> wanted{};
  std::array<char, kVerifiedBytes> found{};
  const auto failure = [&](std::string_view message) { return Failure{Concat(message, source.path)}; };
  if (!source.file.ReadAt(0, wanted)) return failure("VERIFY: error reading source block");
  if (!copy.ReadAt(0, found)) return failure("VERIFY: error reading destination block");
  if (found != wanted) return failure("Hardware error: Unable to verify data on destination device");
  return {};
}

// For one half of a name: "?" stands for any character or none, and "*" for all the rest.
bool PartMatches(std::string_view pattern, std::string_view part) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;
    if (pattern[i] != '?' && (i >= part.size() || part[i] != UpCase(pattern[i]))) return false;
  }
  return part.size() <= pattern.size();
}

bool NameMatches(std::string_view pattern, std::string_view name) {
  const auto halves = [](std::string_view text) {
    const std::string_view stem = text.substr(0, text.find('.'));
    // The minimum keeps the start inside a text that has no dot, where substr would throw.
    // "README" gives the stem "README" and an empty extension, which the second half of "*.*"
    // still matches.
    return std::pair{stem, text.substr(std::min(stem.size() + 1, text.size()))};
  };
  const auto [stem_pattern, extension_pattern] = halves(pattern);
  const auto [stem, extension] = halves(name);
  return PartMatches(stem_pattern, stem) && PartMatches(extension_pattern, extension);
}

bool Matches(const DirEntry& entry, std::string_view pattern, const AttributeSet& attributes) {
  // The attribute byte is looked up as a whole, not bit by bit: an entry with two bits set is
  // taken only if that very combination is in the set.
  return NameMatches(pattern, entry.name) && (attributes[kAnyAttribute] || attributes[entry.attribute]);
}

Failure RootFailure(std::string_view directory) { return {Concat(directory, " is the root directroy")}; }

}  // namespace

std::string DiskErrorText(IoError error) {
  switch (error) {
    case IoError::DiskFull: return "Disk is full";
    case IoError::WriteProtected: return "Disk is write protected";
    case IoError::Unreadable: return "Data on disk is unreadable";
    default: return Concat("IO Error ", error);
  }
}

// Depends on the wording of the failures in FCopy and its helpers, so a changed message can change
// the number. The first match in the table wins: "No Room to copy" gives 1003, "Disk is full while
// writing" gives 1005, and the refusal to copy a file onto itself matches nothing and gives 9999.
int CopyResultCode(std::string_view message) {
  constexpr auto kCodes = std::to_array<std::pair<std::string_view, int>>(
      {{"File Not Found", 1001}, {"create", 1002}, {"No Room", 1003}, {"memory", 1004}, {"writing", 1005}});
  for (const auto& [words, code] : kCodes)
    if (Contains(message, words)) return code;
  return message.empty() ? 0 : 9999;
}

Result<std::string> CheckNotRoot(std::string_view directory) {
  // The backslash is added before the test, so "c:" becomes "C:\" and is refused, while "c:\work"
  // comes back as "C:\WORK\". This judges spelling alone; RemoveFrom compares identities.
  std::string path = UpStr(WithBackslash(directory));
  if (path.empty() || path == "\\" || path == "C\\" || path == "C:\\") return RootFailure(path);
  return path;
}

bool Futil::DirExists(std::string_view directory) {
  const Io<int> attributes = files_.Attributes(directory);
  return attributes || attributes.Error() != IoError::NotReady;
}

bool Futil::FileExists(std::string_view path) {
  const Io<int> attributes = files_.Attributes(path);
  // A path whose attributes cannot be read counts as no file, whatever the error.
  return attributes && (*attributes & Attribute::Directory) == 0;
}

int Futil::GetDriveNum(std::string_view path) {
  const std::size_t colon = path.find(':');
  if (colon == std::string_view::npos) return 0;
  // The colon must be the second character, so "AB:X" and ":X" both stop the program.
  if (colon != 1) errors_.FatalStop(Concat("GetDriveNum: Illegal pathname ", path));
  const char letter = UpCase(path.front());
  if (letter < 'A' || letter > 'Z')
    errors_.FatalStop("Illegal Drive Specifier", static_cast<unsigned char>(letter));
  // For "c:\x" the letter is C, which gives 3.
  return letter - 'A' + 1;
}

Result<> Futil::FCopy(std::string_view source, std::string_view target) {
  if (Result<> refused = RefuseCopyOntoItself(source, target); !refused) return refused;
  const Io<std::unique_ptr<File>> from = files_.Open(source, OpenMode::Read);
  if (!from) return Failure{Concat("File Not Found: ", source)};
  return FCopy(**from, source, target);
}

Result<> Futil::FCopy(File& source, std::string_view source_name, std::string_view target) {
  // Checked here as well because this overload can be called directly. It must come before the
  // target is opened for replacing.
  if (Result<> refused = RefuseCopyOntoItself(source_name, target); !refused) return refused;
  const Io<std::unique_ptr<File>> to = files_.Open(target, OpenMode::Replace);
  if (!to) return Failure{Concat("Couldn't create: ", target, ".  IOResult = ", to.Error())};
  const NamedFile original{source, source_name};
  const NamedFile copy{**to, target};

  const Io<std::int64_t> size = original.file.Size();
  if (!size) return DiskFailure(size.Error(), " while reading ", source_name);
  const Result<std::size_t> buffer_size = PlanCopy(*size, source_name, target);
  if (!buffer_size) return buffer_size.Error();
  if (Result<> copied = CopyBytes(original, copy, *buffer_size); !copied) return copied;
  // The time is set after the last write, since writing would normally change it. A time that
  // cannot be read or set does not fail the copy.
  if (const Io<std::int64_t> time = original.file.ModifiedTime()) Ignore(copy.file.SetModifiedTime(*time));
  if (Result<> verified = Verify(original, copy.file); !verified) return verified;
  // Commit comes last, after the check of the data. Every earlier return leaves the Replace
  // uncommitted, which is what keeps the old target in place.
  if (!copy.file.Commit()) return Failure{Concat("Error while writing: ", target)};
  return {};
}

Result<> Futil::RefuseCopyOntoItself(std::string_view source, std::string_view target) {
  // Comparing the spelling settles the plain case; SameFile catches one file reached by two
  // different paths.
  if (UpStr(source) != UpStr(target) && !files_.SameFile(source, target)) return {};
  const Failure refusal{"Futil.FCopy: source name cannot equal destination name"};
  errors_.ErrorBox(refusal.message, Severity::Fatal);
  return refusal;
}

// Checks that there is room, and gives the size of the buffer to copy through.
Result<std::size_t> Futil::PlanCopy(std::int64_t size, std::string_view source, std::string_view target) {
  const Io<std::int64_t> free = files_.FreeSpace(target);
  if (!free) return Failure{Concat("Disk Drive invalid for ", target)};
  // The margin must be exceeded, not just met: a file of 10000 bytes needs more than 12000 free.
  if (*free <= size + kCopyMargin) return Failure{Concat("No Room to copy ", source, " to ", target)};
  if (memory_.MaxAvail() <= kCopyMargin) return Failure{Concat("Not enough memory to copy: ", source)};
  // The check above makes this at least 1, as CopyBytes needs. With 10000 bytes of memory
  // available the buffer is 8000, and with a million it is 65534.
  return static_cast<std::size_t>(std::min(memory_.MaxAvail() - kCopyMargin, kLargestCopyBuffer));
}

int Futil::FMove(std::string_view source, std::string_view target, Target existing) {
  const auto copy = [&] {
    const Result<> copied = FCopy(source, target);
    return copied ? 0 : CopyResultCode(copied.Message());
  };
  // A path without a drive counts as 0 and so differs from any path with a letter; such a pair is
  // copied, not renamed.
  if (GetDriveNum(source) != GetDriveNum(target)) return copy();
  if (existing == Target::MustBeNew && FileExists(target)) return static_cast<int>(IoError::AccessDenied);
  const Io<> renamed = files_.Rename(source, target);
  // Only NotSameDevice leads on to a copy. Success and every other error are final and are
  // returned as an I/O result.
  if (renamed || renamed.Error() != IoError::NotSameDevice) return IOCheck(renamed);

  // One drive can span several of the host's disks.
  const int result = copy();
  // Erased only after the copy has succeeded, so a failed copy does not cost the source.
  if (result == 0) Ignore(EraseFile(source));
  return result;
}

Io<std::vector<DirEntry>> Futil::ListFiles(std::string_view directory, std::string_view pattern,
                                           const AttributeSet& attributes) {
  Io<std::vector<DirEntry>> entries = files_.List(directory);
  if (entries)
    std::erase_if(*entries, [&](const DirEntry& entry) { return !Matches(entry, pattern, attributes); });
  return entries;
}

bool Futil::HoldsData(std::string_view directory) {
  return std::ranges::any_of(sysdata_.DataDirectories(),
                             [&](const std::string& data) { return files_.SameFile(directory, data); });
}

bool Futil::HoldsData(const Folder& folder) {
  const std::vector<FileId> data = DataIdentities();
  return std::ranges::find(data, folder.Identity()) != data.end();
}

// Read afresh at each call. A data directory whose identity cannot be read is left out, so the
// result can be shorter than the list of directories.
std::vector<FileId> Futil::DataIdentities() {
  std::vector<FileId> identities;
  for (const std::string& data : sysdata_.DataDirectories())
    if (const Io<FileId> id = files_.Identity(data)) identities.push_back(*id);
  return identities;
}

void Futil::RemoveFiles(std::string_view directory, std::string_view pattern,
                        const AttributeSet& attributes) {
  const Result<std::string> path = CheckNotRoot(directory);
  if (!path) errors_.FatalStop("RemoveFiles : " + path.Message());
  const Io<std::unique_ptr<Folder>> folder = files_.OpenFolder(*path);
  // The lines after each FatalStop use the value just tested, so they rely on its not returning.
  if (!folder) errors_.FatalStop(Concat("RemoveFiles : ", *path, " not found."));
  RemoveFrom(**folder, *path, pattern, attributes);
}

void Futil::EmptyDir(std::string_view directory) {
  AttributeSet plain_files;
  // The byte of a directory is not in this set, so subdirectories stay and are not entered.
  for (const int attribute : {0, 2, 4, Attribute::Archive}) plain_files.set(attribute);
  RemoveFiles(directory, "*.*", plain_files);
}

Io<> Futil::RemovePrivateFolder(PrivateFolder& folder) {
  std::vector<FileId> spared = DataIdentities();
  if (const Io<FileId> root = files_.Identity("C:\\")) spared.push_back(*root);
  return folder.Remove(spared);
}

// Each entry is judged and erased in the folder held, by the name that it has there.
void Futil::RemoveFrom(Folder& folder, const std::string& path, std::string_view pattern,
                       const AttributeSet& attributes) {
  // Runs again for every folder entered, before anything in it is listed or erased, so that the
  // root is recognised when reached under another name.
  if (const Io<FileId> root = files_.Identity("C:\\"); root && *root == folder.Identity())
    errors_.FatalStop("RemoveFiles : " + RootFailure(path).message);
  if (HoldsData(folder)) errors_.FatalStop(Concat("RemoveFiles : ", path, " holds your data."));
  Io<std::vector<DirEntry>> entries = folder.List();
  if (!entries) errors_.FatalStop(Concat("RemoveFiles : ", path, " not found."));
  // The pattern and attributes apply to subdirectories too; one that does not match is neither
  // entered nor removed.
  std::erase_if(*entries, [&](const DirEntry& entry) { return !Matches(entry, pattern, attributes); });
  for (const DirEntry& entry : *entries) {
    // The path already ends in a backslash, from CheckNotRoot or from the call below. It is used
    // for messages only, as the work is done through the held folder.
    const std::string name = path + entry.name;
    // A link is erased as an entry and never entered, so what it points to is left alone.
    if (entry.attribute != Attribute::Directory || entry.is_link) {
      Ignore(folder.Erase(entry));
      continue;
    }
    if (const Io<std::unique_ptr<Folder>> inner = folder.Enter(entry); !inner)
      errors_.FatalStop(Concat("RemoveFiles : ", name, "\\ not found."));
    else
      RemoveFrom(**inner, name + '\\', pattern, attributes);
    // The inner folder has just been worked through, so it can be removed only now. If it cannot
    // be, the program stops.
    if (const Io<> removed = folder.RemoveDirectory(entry); !removed)
      errors_.FatalStop("RemoveFiles : Unable to remove directory " + name, removed.Error());
  }
}

}  // namespace kv
