/*
 * Passes the command line to RunProgram, with the compressor as its program.
 */
#include "programs/tabtools/tabpack.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::tabtools::CompressTables); }
