/*
 * Passes the command line to RunProgram and returns its result.
 */
#include "programs/customiz/customiz.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::CustomizeMain); }
