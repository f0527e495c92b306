/*
 * Links PADPROBE.EXE to the built program, removing the old link first because create_symlink
 * fails on an existing name.
 */
#include "sample/tablet_tools.h"

namespace kv::sample {

void WriteTabletTools(const Installation& installation) {
  const std::string link = kToolsDir + "PADPROBE.EXE";
  installation.Remove(link);
  std::filesystem::create_symlink(KV_PROGRAM_DIR "/padprobe", installation.HostPath(link));
}

}  // namespace kv::sample
