// Testing a KRTZ tablet's controller and grid.
#pragma once

#include "programs/padprobe/probe_screen.h"
#include "programs/padprobe/tablet_link.h"

namespace kv::padprobe {

// Shows each result, the verdict, and the wires of a grid that fails.
void RunDiagnostics(ProbeScreen& screen, TabletLink& link, const TabletGeom& geom);

}  // namespace kv::padprobe
