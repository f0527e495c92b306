// FILEEXAM, the file examination program.
#pragma once

#include "screen/services.h"

namespace kv {

void FileExamMain(Services& s);

}  // namespace kv
