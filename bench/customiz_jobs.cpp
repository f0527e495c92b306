#include "bench/job.h"
#include "kit/strings.h"
#include "platform/key_word.h"
#include "sample/notepad.h"

namespace kv::bench {
namespace {

// The largest note that the notepad opens.
constexpr int kLargestNote = 65520;

std::string Extended(Scan scan) { return {'\0', static_cast<char>(scan)}; }

// Lines of 62 characters and a line end, with room left for what the job types.
void WriteNote(const sample::Installation& installation, int size) {
  constexpr std::string_view kLine = "  The boiler room door moves: check the gas line and the vent.\r\n";
  constexpr int kRoomToType = 256;
  std::string note;
  while (Length(note) + Length(kLine) <= size - kRoomToType) note += kLine;
  installation.Write(sample::kNoteFile, note);
}

// Every key redraws the window from the text: a line typed at the end, the pages turned up to the top, a line
// typed there, and two pages down.
std::string EditNote() {
  const std::string typed = "Ask whether the kitchen's grease trap is ours, and by when.\r";
  std::string keys = Extended(Scan::F2) + typed;
  for (int page = 0; page < 60; ++page) keys += Extended(Scan::PgUp);
  keys += typed + Extended(Scan::PgDn) + Extended(Scan::PgDn);
  return keys + Extended(Scan::F2) + "Q";
}

}  // namespace

std::vector<Job> CustomizJobs() {
  return {{.name = "CUSTOMIZ notepad",
           .program = "customiz",
           .keys = EditNote(),
           .size = kLargestNote,
           .prepare = WriteNote,
           .floor = [](const sample::Installation& on) { return CopyAndSync(on, sample::kNoteFile); }}};
}

}  // namespace kv::bench
