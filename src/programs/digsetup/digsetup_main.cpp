/*
 * Starts the digitizer setup by passing its main function to RunProgram.
 */
#include "programs/digsetup/digsetup.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::DigSetupMain); }
