#include "programs/recordtools/nilstrip.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::NilStripMain); }
