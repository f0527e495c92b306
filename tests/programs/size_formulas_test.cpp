/*
 * Evaluates the pipe size formulas of assemblies, first for the sizes they give and then for the
 * errors they report. A formula takes one of two takeoff sizes and may step it up or down a table
 * of pipe sizes, or it states a size itself. Results are in eighths of an inch, so 1-1/2 is 12.
 */
#include "programs/recordtools/size_formulas.h"

#include "tests/support/rig.h"

namespace kv::recordtools {
namespace {

TEST(SizeFormulas, GiveSizes) {
  constexpr AsmSizing kMetric{.metric = true};
  struct Case {
    std::string_view field;
    AsmSizing sizing;
    PipeSize size;
  };
  for (const Case& c : {
           Case{" D1  ", {17, 4}, 17},
           {"D1+0", {17, 4}, 17},
           {"D1+X", {17, 4}, 17},
           {"D1+2", {16, 4}, 24},
           {"D1+1", {17, 4}, 24},
           {"D2-1", {16, 4}, 3},
           {"D1-9", {8, 0}, 1},
           {"D2+9", {0, 768}, 768},
           {"D1-1", {790, 0}, 768},
           {"D1+1", {16, 0, true}, 24},
           {"D1-1", {400, 0, true}, 288},
           {"1-1/2", {}, 12},
           {"     ", {}, 0},
           {"     ", kMetric, 0},
           {"65", kMetric, 20},
           {"50", kMetric, 16},
           {"2500", kMetric, 0},
           {"13", kMetric, 4},
           {"12", kMetric, 3},
           {"9999", kMetric, 800},
           {"D1", {12, 0, false, true}, 12},
       }) {
    const auto size = EvalAsmSize(c.field, c.sizing);
    ASSERT_TRUE(size) << c.field;
    EXPECT_EQ(*size, c.size) << c.field;
  }
}

TEST(SizeFormulas, TellWhatIsWrong) {
  struct Case {
    std::string_view field;
    char kind;
    std::string_view message;
  };
  for (const Case& c : {
           Case{"D", '[', "Bad string in assembly. "},
           {"D12", '[', "Bad string in assembly. "},
           {"1D", '[', R"(Bad String : "D" is not at beginning of string)"},
           {"D3", '[', R"(Bad String : "D" must be followed by a "1" or "2" in the assembly)"},
           {"D1*2", 'Z', "A necessary assembly dimension was not given in TakeOff"},
           {"D2", '[', R"(PSDT is DWV. Takeoff 3/4" must be greater than 1-1/4)"},
           {"1-", 1, "Dash without Slash."},
       }) {
    // D1 of 0 counts as not given, and D2 of 6 is 3/4", below the smallest size allowed with dwv.
    const auto size = EvalAsmSize(c.field, {.D1 = 0, .D2 = 6, .dwv = true});
    ASSERT_FALSE(size) << c.field;
    EXPECT_EQ(static_cast<char>(size.Error().kind), c.kind) << c.field;
    EXPECT_EQ(size.Error().message, c.message);
    EXPECT_EQ(size.Error().formula, c.field);
  }
  // With D1 given, the same formula gets as far as its operator; above, the missing size was
  // reported first.
  EXPECT_EQ(EvalAsmSize("D1*2", {8}).Error().message,
            R"(Bad String : The assembly operator is not "+" or "-".)");
}

}  // namespace
}  // namespace kv::recordtools
