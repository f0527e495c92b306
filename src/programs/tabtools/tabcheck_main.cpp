/*
 * Hands the command line to RunProgram, which runs the table body check.
 */
#include "programs/tabtools/tabcheck.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::tabtools::CheckTables); }
