/*
 * Hands FileExamMain to RunProgram together with the command line's arguments.
 */
#include "programs/recordtools/fileexam.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::FileExamMain); }
