/*
 * Hands the command line to RunProgram, which runs the table debugger.
 */
#include "programs/tabtools/tabdebug.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::tabtools::TabDebugMain); }
