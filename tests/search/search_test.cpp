// The straightforward search on worked positions: mate scores, the
// unsound-check filter, fail-soft cut-offs, and the mirror symmetry.
#include <gtest/gtest.h>

#include "search/search.h"
#include "support/test_positions.h"

namespace m_shougi_ai::testing {
namespace {

constexpr std::int32_t kFull = kInfiniteScore;

TEST(AlphaBeta, MateScoresCountRemainingDepth) {
  // Side 1 to move and mated: king on 76 boxed in, checked down column 4.
  const Board side1_mated =
      board_with({{0, -8}, {4, -7}, {66, 1}, {68, 1}, {75, 2}, {77, 2}, {76, 8}});
  EXPECT_EQ(alpha_beta(side1_mated.data(), Hand{}.data(), 3, -kFull, kFull, 1), -99992);
  const Board side2_mated = board_with({{4, -8}, {13, 5}, {22, 1}, {3, -1}, {5, -1}, {76, 8}});
  EXPECT_EQ(alpha_beta(side2_mated.data(), Hand{}.data(), 0, -kFull, kFull, 2), 99989);
}

TEST(AlphaBeta, UnsoundChecksAreSkippedAtInnerNodes) {
  // The mates 21->13 and 22->13 and the check 21->12 land where the king can step.
  const Board gold_and_pawn = board_with({{4, -8}, {21, 5}, {22, 1}, {76, 8}});
  EXPECT_EQ(alpha_beta(gold_and_pawn.data(), Hand{}.data(), 1, -kFull, kFull, 1), 30);

  // 39->3 and 39->12 are skipped; 39->40 checks where no side 2 piece reaches.
  const Board rook = board_with({{80, 8}, {39, 7}, {4, -8}});
  EXPECT_EQ(alpha_beta(rook.data(), Hand{}.data(), 1, -kFull, kFull, 1), 60);
  // An inverted window: skipped moves do not end the loop, the first searched one does.
  EXPECT_EQ(alpha_beta(rook.data(), Hand{}.data(), 1, 100, -100, 1), 60);

  // The only move is a skipped check, so the node keeps its initial best.
  const Board only_move_skipped = board_with({{80, 8}, {56, 1}, {61, -5}, {69, -5}, {38, -8}});
  EXPECT_EQ(alpha_beta(only_move_skipped.data(), Hand{}.data(), 1, -kFull, kFull, 1), -kFull);
  EXPECT_EQ(alpha_beta(only_move_skipped.data(), Hand{}.data(), 2, -kFull, kFull, 1), -kFull);
}

TEST(AlphaBeta, NoLegalMoveWithoutCheckScoresTheEvaluation) {
  const Board stuck = board_with({{80, 8}, {61, -5}, {69, -5}, {4, -8}});
  EXPECT_EQ(alpha_beta(stuck.data(), Hand{}.data(), 2, -kFull, kFull, 1), -55);
  EXPECT_EQ(alpha_beta(stuck.data(), Hand{}.data(), -3, -kFull, kFull, 1),
            -55);  // negative depth is 0
}

// The mirrored position with the other side to move has the negated value.
void expect_mirrored_values(unsigned seed, int count, int depth) {
  std::mt19937 rng(seed);
  for (int i = 0; i < count; ++i) {
    const Position p =
        i % 2 ? random_sparse_position(rng, 4 + i % 6)
              : random_game_position(rng, std::uniform_int_distribution<int>(0, 60)(rng));
    const Position m = mirrored(p);
    ASSERT_EQ(alpha_beta(p.board.data(), p.hand.data(), depth, -kFull, kFull, p.side_to_move),
              -alpha_beta(m.board.data(), m.hand.data(), depth, -kFull, kFull, m.side_to_move));
  }
}

TEST(AlphaBeta, MirroredPositionHasTheNegatedValue) { expect_mirrored_values(17, 40, 2); }

TEST(AlphaBetaLong, MirroredPositionHasTheNegatedValueDepth3) { expect_mirrored_values(29, 40, 3); }

}  // namespace
}  // namespace m_shougi_ai::testing
