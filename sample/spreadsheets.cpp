/*
 * Builds small WK1 worksheets and a zip archive byte by byte, and writes them as the summary
 * sheets and the contents of drive A. Word16 and Word32 turn numbers into bytes for both formats.
 * Strings serve as byte buffers here, so zero bytes are ordinary contents and lengths come from
 * size().
 */
#include "sample/spreadsheets.h"

#include <cstdint>

#include "kit/strings.h"

namespace kv::sample {
namespace {

// The low byte goes first: 0x0406 becomes the bytes 06 04. Bits above the sixteenth are dropped.
std::string Word16(std::size_t value) { return {static_cast<char>(value), static_cast<char>(value >> 8)}; }
std::string Word32(std::size_t value) { return Word16(value) + Word16(value >> 16); }

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    // The cast keeps a byte of 0x80 or more from being sign-extended into the upper bits of crc.
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
  }
  return ~crc;
}

}  // namespace

std::string WorksheetOf(const std::vector<std::string>& labels) {
  enum Kind { Begin = 0, End = 1, Label = 15 };
  // A record is its kind, the length of its body, and the body. The label "Labor" in row 2 has a
  // body of 1 + 2 + 2 + 1 + 5 + 1 = 12 bytes, which makes 16 with the two words in front.
  const auto record = [](Kind kind, const std::string& body) {
    return Word16(kind) + Word16(body.size()) + body;
  };
  std::string bytes = record(Begin, Word16(0x0406));
  for (std::size_t row = 0; row < labels.size(); ++row)
    bytes += record(Label, Concat('\xFF', Word16(0), Word16(row), '\'', labels[row], '\0'));
  return bytes + record(End, "");
}

std::string ZipOf(std::string_view name, std::string_view contents) {
  constexpr int kVersion = 10;
  // The years since 1980 start at bit 9 and the month at bit 5: 7168 + 32 + 10 = 7210 is 10
  // January 1994.
  constexpr int kDate = (1994 - 1980) << 9 | 1 << 5 | 10;
  const auto zeros = [](int count) { return Repeat('\0', count); };
  // These 26 bytes are common to the local header and the directory entry. The size appears twice,
  // packed and unpacked, and is the same because nothing is compressed.
  const std::string description =
      Concat(Word16(kVersion), zeros(6), Word16(kDate), Word32(Crc32(contents)), Word32(contents.size()),
             Word32(contents.size()), Word16(name.size()), zeros(2));
  const std::string entry = Concat("PK\3\4", description, name, contents);
  const std::string directory = Concat("PK\1\2", Word16(kVersion), description, zeros(14), name);
  return Concat(entry, directory, "PK\5\6", zeros(4), Word16(1), Word16(1), Word32(directory.size()),
                Word32(entry.size()), zeros(2));
}

void WriteSpreadsheets(const Installation& installation) {
  installation.Write(kMasterSheet,
                     WorksheetOf({"Final Estimate Summary", "Material", "Labor", "Overhead", "Profit"}));
  installation.Write(kMasterSheetBackup,
                     WorksheetOf({"Final Estimate Summary", "Material", "Labor", "Markup"}));

  installation.Write(kFloppyDir + "SS.TXT",
                     TextOf({"1", "Sample summaries",                     //
                             "SHORT.WK1", "Short form for service work",  //
                             "PUBLIC.ZIP", "Public works, with bonds and prevailing wages"}));
  installation.Write(kFloppyDir + "SHORT.WK1",
                     WorksheetOf({"Service Summary", "Material", "Labor", "Total"}));
  installation.Write(
      kFloppyDir + "PUBLIC.ZIP",
      ZipOf("PUBLIC.WK1", WorksheetOf({"Public Works Summary", "Material", "Prevailing wages", "Bond"})));

  // Without overwrite_existing, a second run would throw on finding the copy made by the first.
  std::filesystem::copy_file(KV_TOOLS_DIR "/pkunzip", installation.HostPath(kUnzipProgram),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace kv::sample
