/*
 * Makes a fresh directory under the system's temporary path, fills it through the given function,
 * and deletes it with all its contents when the object goes.
 */
#include "tests/harness/temp_installation.h"

#include <cstdlib>
#include <stdexcept>

namespace kv::test {
namespace {

std::filesystem::path MakeTempDirectory() {
  std::string path = std::filesystem::temp_directory_path() / "kv-XXXXXX";
  // mkdtemp replaces the six X's in place, so path then holds the real name.
  if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot make " + path);
  return path;
}

}  // namespace

TempInstallation::TempInstallation(Contents write) : Installation(MakeTempDirectory()) { write(*this); }

TempInstallation::~TempInstallation() {
  // With an error code, remove_all does not throw for a file it cannot delete, which in a
  // destructor would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(Root(), ignored);
}

}  // namespace kv::test
