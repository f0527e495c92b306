// Moving table bodies down within their file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fatal_and_memory.h"
#include "platform/file_system.h"

namespace kv::tabtools {

struct BodyMove {
  int rec_loc = 0;  // in the new map
  int from = 0;
  int to = 0;
  int size = 0;

  bool Moved() const { return from != to; }
  bool CarriesBytes() const { return Moved() && size > 0; }
};

// The moves must come in the order of the file, none upwards, and each to the byte behind the one before.
// Then a body never lands on bytes that are still to be read. Neighbours are read, and written, in one piece.
class BodyMover {
 public:
  BodyMover(File& body, const FatalAndMemory& memory) : body_(body), memory_(memory) {}

  // Does all of a move but the writing.
  Result<> Rehearse(const BodyMove& move);

  Result<> Move_Bod(const BodyMove& move);

  // Writes the bodies that are still on their way.
  Result<> Flush();

 private:
  bool Holds(const BodyMove& move) const;
  Result<> ReadFrom(const BodyMove& move);

  File& body_;
  const FatalAndMemory& memory_;
  std::string read_;  // the file's bytes from read_start_ on, as they were before any move
  std::int64_t read_start_ = 0;
  std::string unwritten_;
  std::int64_t unwritten_start_ = 0;
};

}  // namespace kv::tabtools
