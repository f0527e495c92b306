/*
 * Reads files whole within a memory allowance, splits them into lines for editing, and writes
 * bytes back with a commit. Reading checks the file's size before it allocates, and splitting
 * estimates the cost of the lines before it builds them. A split text has three parts, lead, lines
 * and tail, which Join puts together in that order, so a Ctrl-Z at either end survives an edit.
 */
#include "common/whole_file.h"

#include <algorithm>

#include "common/text_reader.h"
#include "kit/strings.h"

namespace kv {

namespace {

// What a line costs beside its characters: its string, and the room that the list of lines keeps spare.
constexpr std::int64_t kLineCost = 2 * sizeof(std::string);

}  // namespace

Io<std::string> ReadWhole(File& file, std::int64_t most) {
  const Io<std::int64_t> size = file.Size();
  if (!size) return size.Error();
  if (*size > most) return IoError::NoMemory;
  std::string bytes(*size, '\0');
  const Io<std::size_t> count = file.ReadAt(0, bytes);
  if (!count) return count.Error();
  // The read may deliver less than the size promised; without the cut, zero bytes would remain at
  // the end.
  bytes.resize(*count);
  return bytes;
}

Io<std::string> ReadWhole(FileSystem& files, std::string_view path, std::int64_t most) {
  const Io<std::unique_ptr<File>> file = files.Open(path, OpenMode::Read);
  if (!file) return file.Error();
  return ReadWhole(**file, most);
}

Io<> WriteWhole(File& file, std::string_view bytes) {
  const Io<> written = file.WriteAt(0, bytes);
  return written ? file.Commit() : written;
}

Io<> ReplaceWhole(FileSystem& files, std::string_view path, std::string_view bytes) {
  const Io<std::unique_ptr<File>> file = files.Open(path, OpenMode::Replace);
  if (!file) return file.Error();
  return WriteWhole(**file, bytes);
}

Result<> WriteBuffer(FileSystem& files, std::string_view path, std::int64_t position,
                     std::string_view bytes) {
  // A full disk gets the same message at whichever step it shows; other errors name the step.
  const auto failure = [](std::string_view step, IoError error) {
    return Failure{Concat("WriteBuffer: Error ", error == IoError::DiskFull ? "Out of room on hard disk."
                                                                            : Concat(step, '(', error, ')'))};
  };
  const Io<std::unique_ptr<File>> file = files.Open(path, OpenMode::Update);
  if (!file) return failure("reseting", file.Error());
  if (const Io<> written = (*file)->WriteAt(position, bytes); !written)
    return failure("moving", written.Error());
  if (const Io<> committed = (*file)->Commit(); !committed) return failure("closing", committed.Error());
  return {};
}

TextLines TextLines::Split(std::string_view bytes) { return Split(bytes, LeadSize(bytes)); }

TextLines TextLines::Split(std::string_view bytes, std::size_t lead_size) {
  TextLines text;
  text.lead = bytes.substr(0, lead_size);
  // Uses the lead's real size, as the text may be shorter than lead_size.
  bytes.remove_prefix(text.lead.size());
  // Without a Ctrl-Z the search gives npos, the minimum makes that the size, and the tail is
  // empty.
  text.tail = bytes.substr(std::min(bytes.find(kCtrlZ), bytes.size()));
  bytes.remove_suffix(text.tail.size());
  while (!bytes.empty()) {
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    // The last line may lack its line feed, and the minimum keeps the removal inside the text.
    // Both "a\nb" and "a\nb\n" give the lines a and b, and Join ends b with CR LF in either case.
    bytes.remove_prefix(std::min(line.size() + 1, bytes.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    text.lines.emplace_back(line);
  }
  return text;
}

Io<TextLines> TextLines::SplitWithin(std::string_view bytes, std::size_t lead_size, std::int64_t most) {
  // Line feeds in the lead and tail count too, and one is added for an unended last line, so the
  // number is never too low. Where a string object takes 32 bytes, each line costs 64: "a\nb"
  // needs 3 + 2 * 64 = 131 bytes.
  const std::int64_t lines = std::ranges::count(bytes, '\n') + 1;
  if (std::ssize(bytes) + lines * kLineCost > most) return IoError::NoMemory;
  return Split(bytes, lead_size);
}

std::string TextLines::Join() const {
  std::string bytes = lead;
  for (const std::string& line : lines) bytes.append(line).append(kLineEnd);
  return bytes + tail;
}

std::size_t LeadSize(std::string_view bytes) { return bytes.starts_with(kCtrlZ) ? 1 : 0; }

// The bytes and the lines are held together for a moment.
Io<TextLines> ReadTextLines(File& file, std::int64_t most) {
  const Io<std::string> bytes = ReadWhole(file, most);
  if (!bytes) return bytes.Error();
  // The lines get what the bytes leave over: with 1,000 allowed and 300 read, 700 remain.
  return TextLines::SplitWithin(*bytes, LeadSize(*bytes), most - std::ssize(*bytes));
}

}  // namespace kv
