/*
 * Compares a requested size with a fixed free-block figure and, if that is too small, ends the
 * program through Fatal after a message and a key press.
 */
#include "common/fatal_and_memory.h"

#include "platform/stop.h"

namespace kv {

void FatalAndMemory::MustGetMem(std::int64_t size) {
  if (!TryGetMem(size)) OutOfMemory();
}

void FatalAndMemory::OutOfMemory() { Fatal("Not enough memory."); }

void FatalAndMemory::Fatal(std::string_view message) {
  console_.GotoXY(1, 24);
  console_.ClrEol();
  console_.WriteLn(message);
  console_.ClrEol();
  console_.Write("Type <space> to continue ");
  while (keyboard_.ReadChar() != ' ') continue;
  throw Halt{1};
}

}  // namespace kv
