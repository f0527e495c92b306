// Bringing the port and the tablet into a known state.
#pragma once

#include "programs/padprobe/tablet.h"
#include "programs/padprobe/tablet_link.h"

namespace kv::padprobe {

// Wakes and initialises the tablet, measures it, and tells it its resolution. A tablet that cannot be
// measured keeps the sizes that it was given, and gets its type's nominal resolution.
void SetUpTablet(TabletLink& link, Tablet& tablet);

// Tells a KRTZ tablet its size, if that is one of the standard ones.
void SendSizeLetter(TabletLink& link, const TabletGeom& geom);

}  // namespace kv::padprobe
