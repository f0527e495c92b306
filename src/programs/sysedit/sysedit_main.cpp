/*
 * Hands the command line and SysEditMain to RunProgram and returns its result.
 */
#include "programs/sysedit/sysedit.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::SysEditMain); }
