// temp_bid_floor DIRECTORY COUNT NAME:SIZE...: the least file work that an audit trail of COUNT assemblies
// does in its work directory. For each assembly the named files are erased, made anew and written whole,
// in the order given, then opened and read whole in the order given.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct WorkFile {
  std::string name;
  std::size_t size;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "temp_bid_floor: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

void Make(int directory, const WorkFile& file, const std::string& bytes) {
  if (unlinkat(directory, file.name.c_str(), 0) != 0 && errno != ENOENT) Fail("erase " + file.name);
  const int handle = openat(directory, file.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (handle < 0) Fail("create " + file.name);
  if (pwrite(handle, bytes.data(), file.size, 0) != static_cast<ssize_t>(file.size))
    Fail("write " + file.name);
  close(handle);
}

void Read(int directory, const WorkFile& file, std::string& bytes) {
  const int handle = openat(directory, file.name.c_str(), O_RDWR | O_CLOEXEC);
  if (handle < 0) Fail("open " + file.name);
  struct stat status {};
  if (fstat(handle, &status) != 0) Fail("size of " + file.name);
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > bytes.size() || pread(handle, bytes.data(), size, 0) != status.st_size)
    Fail("read " + file.name);
  close(handle);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: temp_bid_floor DIRECTORY COUNT NAME:SIZE...\n");
    return 2;
  }
  const int directory = open(argv[1], O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) Fail(argv[1]);
  const int count = std::atoi(argv[2]);
  std::vector<WorkFile> files;
  std::size_t largest = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string word = argv[i];
    const std::size_t colon = word.rfind(':');
    files.push_back({word.substr(0, colon), std::strtoul(word.c_str() + colon + 1, nullptr, 10)});
    largest = std::max(largest, files.back().size);
  }
  std::string bytes(largest, 'x');
  for (int assembly = 0; assembly < count; ++assembly) {
    for (const WorkFile& file : files) Make(directory, file, bytes);
    for (const WorkFile& file : files) Read(directory, file, bytes);
  }
  return 0;
}
