// Showing and changing the digitizer's settings, in the configuration file that the programs load.
#pragma once

#include "digitizer/port_params.h"
#include "screen/services.h"

namespace kv::digsetup {

// Gives the port's parameters, as they are shown.
PortParams ShowSettings(Services& s);

// Each asks, and writes the answer.
void ChooseDigitizer(Services& s);
void ChoosePort(Services& s);
void ChoosePenButton(Services& s);
void ChooseBeeps(Services& s);

void AwaitEnter(Services& s);

}  // namespace kv::digsetup
