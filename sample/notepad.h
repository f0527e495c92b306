// The sample's note on bid 42, and the notepad's help text.
#pragma once

#include "sample/installation.h"

namespace kv::sample {

inline const std::string kNoteFile = kBidDir + "NT0042.PAD";
inline const std::string kNoteHelpFile = kHelpDir + "HELPNOTE.HPB";

void WriteNotePad(const Installation& installation);

}  // namespace kv::sample
