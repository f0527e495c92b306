// Reading a text file line by line. Lines end in CR LF or LF, and Ctrl-Z ends the text, except as its first
// byte, which the reader skips.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/error_reporter.h"
#include "platform/file_system.h"

namespace kv {

inline constexpr char kCtrlZ = 26;
inline constexpr std::string_view kLineEnd = "\r\n";

// The largest text that a reader takes whole, line by line: as large as the largest free block of a run.
// Its lines are small blocks, each of which fits whatever the memory figure, but a larger file would cost
// too much time and memory all the same.
inline constexpr std::int64_t kLargestText = std::int64_t{16} << 20;

class TextReader {
 public:
  static constexpr std::size_t kLongestLine = 255;

  static Io<TextReader> OpenText(FileSystem& files, std::string_view path);
  // For a text that its reader takes whole, line by line: a file larger than `most` bytes gives NoMemory,
  // and is not read.
  static Io<TextReader> OpenText(FileSystem& files, std::string_view path, std::int64_t most);

  // False when the file cannot be read, so that the next ReadLine tells why.
  bool Eof();

  // What a line holds beyond the limit is skipped. At the end of the text the line is empty.
  Io<std::string> ReadLine(std::size_t limit = kLongestLine);

  // The byte offset of the next character. At the start of the text, that is past a leading Ctrl-Z.
  std::int64_t Position() const { return position_; }
  Io<> Seek(std::int64_t position);

  // Goes past the first byte, whatever it is. The marked text files have a Ctrl-Z there.
  void F_SkipCtrlZ() { position_ = 1; }

  const std::string& F_Title() const { return path_; }

 private:
  TextReader(std::unique_ptr<File> file, std::string_view path) : file_(std::move(file)), path_(path) {}

  // Some of the bytes from the position on; none at the end of the file.
  Io<std::string_view> Ahead();

  // From the start of the file to the start of the text. A read error is left for the next read to tell.
  void SkipLeadingCtrlZ();

  std::unique_ptr<File> file_;
  std::string path_;
  std::int64_t position_ = 0;
  std::int64_t buffer_start_ = 0;
  std::string buffer_;
};

// The next line. A read error ends the program in the fatal error box.
std::string ReadTextLine(TextReader& text, ErrorReporter& errors);

struct FoundLine {
  std::string text;
  std::int64_t position = 0;  // where the line starts
};

// Reads on to the next line that begins with the pattern. A read error ends the search.
std::optional<FoundLine> LineSearch(std::string_view pattern, TextReader& text);

}  // namespace kv
