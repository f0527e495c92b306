// A pad whose input events are written into a FIFO.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/pad.h"

namespace kv::test {

// The bytes of the events for what a pen does.
namespace Pen {
std::string Move(PadPoint place);
std::string Down(PadPoint place);
std::string Up();
std::string Tap(PadPoint place);
std::string Tap(std::string_view box);  // in the middle of a box such as "A13"
std::string CountButton();
}  // namespace Pen

class ScriptedPad {
 public:
  // Makes the FIFO in the directory.
  explicit ScriptedPad(const std::filesystem::path& directory);

  // The value for KV_PAD.
  const std::string& Path() const { return path_; }

  void Send(std::string_view events) const;

  // Whether any of what was sent has not been read yet.
  bool HasUnread() const;

  // Closes this end and removes the FIFO.
  void Unplug();

 private:
  std::string path_;
  Descriptor fifo_;
};

}  // namespace kv::test
