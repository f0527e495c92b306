/*
 * Maps DOS paths to files under a host directory and reads, writes and changes them there.
 * HostPath does the mapping for the other methods, so they agree on where a file lies. Changes to
 * the system record or the configuration read the whole file, alter it and write it back, so the
 * file must exist first.
 */
#include "sample/installation.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/text_reader.h"
#include "common/whole_file.h"
#include "kit/strings.h"

namespace kv::sample {

namespace fs = std::filesystem;

fs::path Installation::HostPath(std::string_view path) const {
  std::string relative(path);
  std::erase(relative, ':');
  std::ranges::replace(relative, '\\', '/');
  return root_ / relative;
}

std::map<std::string, std::string> Installation::Variables() const {
  return {{"KV", "XB"},
          {"KV_DRIVE_A", root_ / "A"},
          {"KV_DRIVE_C", root_ / "C"},
          {"KV_PRN", PrinterPath()},
          {"KV_COM1", root_ / "com1"},
          {"KV_COM2", root_ / "com2"}};
}

void Installation::Write(std::string_view path, std::string_view bytes) const {
  fs::create_directories(HostPath(path).parent_path());
  std::ofstream file(HostPath(path), std::ios::binary);
  // The flush belongs in the test, since a full disk may not show until the buffer is written out.
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + HostPath(path).string());
}

void Installation::MakeReadOnly(std::string_view path) const {
  fs::permissions(HostPath(path), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

std::string Installation::Printed() const {
  return fs::exists(PrinterPath()) ? ReadHostFile(PrinterPath()) : "";
}

SysInfoRec Installation::Sys() const { return Embedded<SysInfoRec>::Decode(Read(kSysInfoFile)); }

void Installation::ChangeSys(const std::function<void(SysInfoRec&)>& change) const {
  SysInfoRec record = Sys();
  change(record);
  Write(kSysInfoFile, record.View());
}

void Installation::SetToggle(Toggle toggle, bool on) const {
  ChangeSys([&](SysInfoRec& record) { record.Switch(toggle, on); });
}

void Installation::Configure(std::string_view line) const {
  // The text already there must end with a line end, or the new line would join its last one.
  Write(kConfigFile, Concat(Read(kConfigFile), line, kLineEnd));
}

std::string Installation::ReadHostFile(const fs::path& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  // An empty file sets the stream's fail bit here, but the result is still an empty string.
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

std::string TextOf(const std::vector<std::string>& lines) { return TextLines{"", lines, ""}.Join(); }

std::string MarkedTextOf(const std::vector<std::string>& lines) { return kCtrlZ + TextOf(lines); }

}  // namespace kv::sample
