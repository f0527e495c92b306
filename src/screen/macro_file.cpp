#include "screen/macro_file.h"

#include "common/record.h"
#include "common/whole_file.h"

namespace kv {
namespace {

constexpr std::string_view kIdentifier{"\x87\x10\x00\x04", 4};
constexpr int kLongestName = 255;

template <class Field>
void Append(std::string& bytes, std::int64_t value) {
  bytes.resize(bytes.size() + Field::size);
  Field::Encode(std::span(bytes).last(Field::size), value);
}

// Takes values off the front of a file's bytes. Beyond their end it gives nothing, and remembers.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : rest_(bytes) {}

  bool AtEnd() const { return rest_.empty(); }
  bool CutShort() const { return cut_short_; }

  std::string_view TakeBytes(std::size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    if (taken.size() < count) cut_short_ = true;
    return taken;
  }

  template <class Field>
  std::uint16_t Take() {
    const std::string_view bytes = TakeBytes(Field::size);
    return cut_short_ ? 0 : Field::Decode(bytes);
  }

 private:
  std::string_view rest_;
  bool cut_short_ = false;
};

Macro TakeMacro(Cursor& cursor) {
  Macro macro{{cursor.Take<Word>()}, {}};
  macro.keys.resize(cursor.Take<Word>());
  for (KeyWord& key : macro.keys) key.value = cursor.Take<Word>();
  cursor.Take<Word>();  // the end word
  macro.name = cursor.TakeBytes(cursor.Take<Byte>());
  return macro;
}

void AppendMacro(std::string& bytes, const Macro& macro) {
  Append<Word>(bytes, macro.key.value);
  Append<Word>(bytes, std::ssize(macro.keys));
  for (const KeyWord key : macro.keys) Append<Word>(bytes, key.value);
  Append<Word>(bytes, kMacroEnd.value);
  const std::string name = Cut(macro.name, kLongestName);
  Append<Byte>(bytes, Length(name));
  bytes += name;
}

}  // namespace

int ReadMacroFile(MacroEngine& macros, FileSystem& files, std::string_view path, OldMacros old) {
  const Io<std::string> bytes = ReadWhole(files, path, macros.MaxAvail());
  if (!bytes) return IOCheck(bytes);
  Cursor cursor(*bytes);
  if (cursor.TakeBytes(kIdentifier.size()) != kIdentifier)
    return cursor.CutShort() ? MacroFileError::ShortRead : MacroFileError::WrongIdentifier;

  if (old == OldMacros::Clear) macros.ClearMacros();
  while (!cursor.AtEnd()) {
    Macro macro = TakeMacro(cursor);
    if (cursor.CutShort()) return MacroFileError::ShortRead;
    if (macros.DefineMacro(std::move(macro)) != Definition::Stored) return MacroFileError::NoRoom;
  }
  return 0;
}

int WriteMacroFile(const MacroEngine& macros, FileSystem& files, std::string_view path) {
  const Io<std::unique_ptr<File>> file = files.Open(path, OpenMode::Replace);
  if (!file) return IOCheck(file);
  return WriteWhole(**file, MacroFileBytes(macros.AllSlots())) ? 0 : MacroFileError::ShortWrite;
}

std::string MacroFileBytes(const MacroEngine::Slots& slots) {
  std::string bytes(kIdentifier);
  for (const std::optional<Macro>& macro : slots)
    if (macro) AppendMacro(bytes, *macro);
  return bytes;
}

}  // namespace kv
