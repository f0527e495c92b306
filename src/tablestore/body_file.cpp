#include "tablestore/body_file.h"

#include "common/whole_file.h"
#include "tablestore/tmd_error.h"

namespace kv {

bool BodyFile::M_Open_Body(int ic, const MapHandle& map) {
  if (!categories_.Has(ic)) return TmdError(errors_, "M_Open_Body: Item Category is out of range.");
  const std::string& name = map.BodyName(ic);
  const Io<> opened = Open(name);
  if (opened) return true;
  if (opened.Error() == IoError::FileNotFound)
    return Make_Body(name) || TmdError(errors_, "M_Open_Body: Error making body file");
  return TmdError(errors_, "M_Open_Body: Unable to open ", name, " (", opened.Error(), ')');
}

Io<> BodyFile::Open(const std::string& name) {
  Io<TextReader> opened = TextReader::OpenText(files_, name);
  if (!opened) return opened.Error();
  text_ = *std::move(opened);
  return {};
}

bool BodyFile::Make_Body(const std::string& name) {
  if (const int result = IOCheck(files_.Open(name, OpenMode::Create)))
    return TmdError(errors_, "Cannot create ", name, " Ior = ", result);
  return WriteHeader(name) &&
         (Open(name) || TmdError(errors_, "Make_Body: Error opening ", name, " after creation."));
}

// A file without its header does not stay, or bodies would be stored where the header belongs.
bool BodyFile::WriteHeader(const std::string& name) {
  const auto write = [&](const BodyHeader& header, std::string_view doing) {
    const Result<> written = WriteBuffer(files_, name, 0, header.View());
    if (written) return true;
    Ignore(files_.Erase(name));
    return TmdError(errors_, doing, name, "'s header: ", written.Message());
  };
  return write({}, "Error zeroing ") && write(BodyHeader::New(), "Error writing ");
}

}  // namespace kv
