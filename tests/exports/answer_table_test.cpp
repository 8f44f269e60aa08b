// The answer table that the Windows host test also checks against the DLL,
// put here to the entry points as the engine's static library exports them.
#include <gtest/gtest.h>

#include <string>

#include "exports/answer_table.h"
#include "shougi_ai.h"

namespace {

const answer_entry_points kEntryPoints = {get_best_move, get_legal_moves, check_king_safety,
                                          calc_can_drop, check_win_status};

class AnswerTable : public ::testing::TestWithParam<int> {};

TEST_P(AnswerTable, EntryPointGivesTheTabledAnswerAndLeavesItsInputsAlone) {
  const answer_case& c = answer_cases[GetParam()];
  int inputs_untouched = 0;
  EXPECT_EQ(answer_call(&kEntryPoints, &c, &inputs_untouched), c.expected)
      << answer_entry_point_name(c.entry_point) << " on " << c.position->name << " with "
      << c.args[0] << ", " << c.args[1] << ", " << c.args[2]
      << (c.null_arrays != PASS_ARRAYS ? " and a null array" : "");
  EXPECT_TRUE(inputs_untouched);
}

INSTANTIATE_TEST_SUITE_P(AllCases, AnswerTable, ::testing::Range(0, answer_case_count),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "_" +
                                  answer_entry_point_name(answer_cases[info.param].entry_point);
                         });

}  // namespace
