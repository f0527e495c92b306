#include "programs/recordtools/itemedit.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::ItemEditMain); }
