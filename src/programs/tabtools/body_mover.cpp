/*
 * Moves table bodies through two buffers: read_ holds a stretch of the old file, and unwritten_
 * gathers bodies bound for their new places. A move that read_ already covers needs no file
 * access. Any other first flushes what has gathered and then reads a new stretch. Flush must be
 * called after the last move, or the bodies gathered since the previous write never reach the
 * file.
 */
#include "programs/tabtools/body_mover.h"

#include <algorithm>

#include "kit/strings.h"

namespace kv::tabtools {
namespace {

constexpr std::int64_t kLargestPiece = 256 << 10;

}  // namespace

Result<> BodyMover::Rehearse(const BodyMove& move) {
  if (!move.CarriesBytes()) return {};
  if (!memory_.TryGetMem(move.size))
    return Failure{Concat("Move_Bod: unable to get ", move.size / 2, " of memory.")};
  return Holds(move) ? Result<>() : ReadFrom(move);
}

Result<> BodyMover::Move_Bod(const BodyMove& move) {
  if (!move.CarriesBytes()) return {};
  if (!Holds(move)) {
    if (Result<> written = Flush(); !written) return written;
    if (Result<> read = ReadFrom(move); !read) return read;
  }
  // Only the first body sets the start, since each later one follows directly behind.
  if (unwritten_.empty()) unwritten_start_ = move.to;
  unwritten_.append(read_, move.from - read_start_, move.size);
  return {};
}

Result<> BodyMover::Flush() {
  if (!unwritten_.empty() && !body_.WriteAt(unwritten_start_, unwritten_))
    return Failure{"Move_Bod: Block write error."};
  unwritten_.clear();
  return {};
}

bool BodyMover::Holds(const BodyMove& move) const {
  return move.from >= read_start_ && move.from - read_start_ + move.size <= std::ssize(read_);
}

// Reads a body and as much as is convenient of what follows it.
Result<> BodyMover::ReadFrom(const BodyMove& move) {
  read_.resize(std::max<std::int64_t>(move.size, std::min(memory_.MaxAvail() / 2, kLargestPiece)));
  read_start_ = move.from;
  const Io<std::size_t> count = body_.ReadAt(read_start_, read_);
  // A short read is accepted if it covers the body. A failed one empties read_, so Holds turns it
  // into an error.
  read_.resize(count ? *count : 0);
  return Holds(move) ? Result<>() : Failure{"Move_Bod: BlockRead Error."};
}

}  // namespace kv::tabtools
