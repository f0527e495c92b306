/*
 * Passes AsmListMain to RunProgram, whose result becomes the exit code.
 */
#include "programs/asmlist/asmlist.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::AsmListMain); }
