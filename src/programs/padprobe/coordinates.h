// The live display of the pen's position.
#pragma once

#include "programs/padprobe/probe_screen.h"
#include "programs/padprobe/tablet_link.h"

namespace kv::padprobe {

enum class Unit { Inches, Centimeters, Counts };

// Runs until Escape, and gives the unit that was chosen last.
Unit ShowCoordinates(ProbeScreen& screen, TabletLink& link, const Tablet& tablet, Unit unit);

}  // namespace kv::padprobe
