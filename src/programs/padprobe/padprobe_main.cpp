/*
 * Hands PadProbeMain and the command line to RunOnHost, returning its result.
 */
#include "platform/host.h"
#include "programs/padprobe/padprobe.h"

int main(int argc, char** argv) { return kv::RunOnHost(argc, argv, kv::PadProbeMain); }
