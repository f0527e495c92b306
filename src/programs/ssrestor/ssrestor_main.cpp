/*
 * Hands the command line and SSRestoreMain to RunProgram and returns its result.
 */
#include "programs/ssrestor/ssrestor.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::SSRestoreMain); }
