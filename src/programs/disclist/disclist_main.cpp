/*
 * Starts the discount listing by passing DiscountListMain to RunProgram.
 */
#include "programs/disclist/disclist.h"

int main(int argc, char** argv) { return kv::RunProgram(argc, argv, kv::DiscountListMain); }
