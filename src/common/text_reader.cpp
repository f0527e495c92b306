/*
 * Serves lines from a file through one buffer that is refilled whenever the position leaves it.
 * Ahead is the single place that reads the file; Eof, ReadLine and the skipping of a leading
 * Ctrl-Z look at the bytes it returns, and only position_ says how far the text is consumed.
 * Seeking therefore just moves the position, and the next look ahead decides whether the buffer
 * still serves.
 */
#include "common/text_reader.h"

#include <algorithm>
#include <limits>

#include "kit/strings.h"

namespace kv {
namespace {

constexpr std::size_t kBufferSize = 16 << 10;

}  // namespace

Io<TextReader> TextReader::OpenText(FileSystem& files, std::string_view path) {
  return OpenText(files, path, std::numeric_limits<std::int64_t>::max());
}

Io<TextReader> TextReader::OpenText(FileSystem& files, std::string_view path, std::int64_t most) {
  Io<std::unique_ptr<File>> file = files.Open(path, OpenMode::Read);
  if (!file) return file.Error();
  if (most < std::numeric_limits<std::int64_t>::max()) {
    const Io<std::int64_t> size = (*file)->Size();
    if (!size) return size.Error();
    if (*size > most) return IoError::NoMemory;
  }
  TextReader text(*std::move(file), path);
  text.SkipLeadingCtrlZ();
  return text;
}

bool TextReader::Eof() {
  const Io<std::string_view> ahead = Ahead();
  return ahead && (ahead->empty() || ahead->front() == kCtrlZ);
}

Io<std::string> TextReader::ReadLine(std::size_t limit) {
  std::string line;
  for (bool ended = false; !ended;) {
    const Io<std::string_view> ahead = Ahead();
    if (!ahead) return ahead.Error();
    const auto* stop = std::ranges::find_if(*ahead, [](char byte) { return byte == '\n' || byte == kCtrlZ; });
    const std::string_view piece(ahead->begin(), stop);
    // A piece may carry the line past the limit, as the cut comes at the end. Adding while the
    // size equals the limit matters: a full line's CR may come in the next buffer, and is then
    // removed below.
    if (line.size() <= limit) line += piece;
    position_ += std::ssize(piece);
    ended = ahead->empty() || stop != ahead->end();
    // Only a line feed is passed over. A Ctrl-Z stays ahead, so Eof remains true and further reads
    // give empty lines.
    if (stop != ahead->end() && *stop == '\n') ++position_;
  }
  if (line.ends_with('\r')) line.pop_back();
  line.resize(std::min(line.size(), limit));
  return line;
}

Io<> TextReader::Seek(std::int64_t position) {
  if (position < 0) return IoError::ReadPastEnd;
  position_ = position;
  if (position_ == 0) SkipLeadingCtrlZ();
  return {};
}

void TextReader::SkipLeadingCtrlZ() {
  const Io<std::string_view> ahead = Ahead();
  if (position_ == 0 && ahead && ahead->starts_with(kCtrlZ)) position_ = 1;
}

Io<std::string_view> TextReader::Ahead() {
  // The returned view points into the buffer and holds only until the next refill. After a failed
  // read the buffer is empty, so the next call tries the file again.
  if (position_ < buffer_start_ || position_ >= buffer_start_ + std::ssize(buffer_)) {
    buffer_.resize(kBufferSize);
    buffer_start_ = position_;
    const Io<std::size_t> count = file_->ReadAt(position_, buffer_);
    buffer_.resize(count ? *count : 0);
    if (!count) return count.Error();
  }
  return std::string_view(buffer_).substr(position_ - buffer_start_);
}

std::string ReadTextLine(TextReader& text, ErrorReporter& errors) {
  Io<std::string> line = text.ReadLine();
  if (!line) errors.FatalStop(Concat("I/O error reading ", text.F_Title()), line.Error());
  // Relies on FatalStop not returning, since a failed read has no line to hand over.
  return *std::move(line);
}

std::optional<FoundLine> LineSearch(std::string_view pattern, TextReader& text) {
  while (!text.Eof()) {
    const std::int64_t start = text.Position();
    const Io<std::string> line = text.ReadLine();
    // Eof is false on a read error, so without this exit the loop would not end. After a match the
    // reader stands behind the found line.
    if (!line) break;
    if (line->starts_with(pattern)) return FoundLine{*line, start};
  }
  return std::nullopt;
}

}  // namespace kv
