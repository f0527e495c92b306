// Finding out which tablet is attached, from the settings word or from the user.
#pragma once

#include <optional>
#include <string_view>

#include "programs/padprobe/probe_screen.h"
#include "programs/padprobe/tablet_link.h"

namespace kv::padprobe {

// Asks when the word is empty. The tablet has been set up, unless the word named it but was otherwise faulty.
std::optional<Tablet> IdentifyTablet(ProbeScreen& screen, TabletLink& link, std::string_view settings_word);

}  // namespace kv::padprobe
