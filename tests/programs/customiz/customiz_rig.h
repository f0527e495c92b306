// CUSTOMIZ inside the test, on the sample installation.
#pragma once

#include "programs/customiz/customiz.h"
#include "tests/support/rig.h"

namespace kv::test {

struct CustomizRig : RigTest {
  CustomizRig() : RigTest(sample::WriteSample) {}

  // The keys must lead back to the menu, which is then left.
  void Use(const std::string& keys) { EXPECT_EQ(Run(keys + "Q", CustomizeMain), 0) << Transcript(); }
};

}  // namespace kv::test
