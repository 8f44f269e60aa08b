// The fast evaluation equals evaluate_board, on positions of every kind and
// on every position one move away from them (where incremental terms would
// go wrong first).
#include <gtest/gtest.h>

#include "eval/evaluation.h"
#include "fast_engine/engine_test_positions.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/position/make_move.h"

namespace m_shougi_ai::testing {
namespace {

// Compares the two evaluations at the loaded position and then after every legal move, so a term
// that make_move updates wrongly shows up at the move that causes it.
TEST(FastEvaluation, EqualsEvaluateBoard) {
  std::mt19937 rng(31);
  for (int i = 0; i < 400; ++i) {
    const Position position = random_search_position(rng, i);
    fast_engine::Position fast;
    fast_engine::load_position(fast, position.board.data(), position.hand.data());
    ASSERT_EQ(fast_engine::evaluate(fast),
              evaluate_board(position.board.data(), position.hand.data()))
        << "position " << i;

    const fast_engine::Side side = fast_engine::side_of_player(position.side_to_move);
    fast_engine::Move moves[fast_engine::kMaxMoves];
    const int count = fast_engine::generate_legal_moves(fast, side, moves);
    for (int m = 0; m < count; ++m) {
      fast_engine::UndoRecord undo;
      fast_engine::make_move(fast, moves[m], side, undo);
      Position after;
      // Writing the fast position back to plain arrays lets evaluate_board compute its score from
      // the cells and hands alone, without any running terms.
      fast_engine::store_position(fast, after.board.data(), after.hand.data());
      ASSERT_EQ(fast_engine::evaluate(fast), evaluate_board(after.board.data(), after.hand.data()))
          << "position " << i << " move " << m;
      // The moves were generated for the starting position, so each must be taken back, with its
      // own undo record, before the next is made.
      fast_engine::unmake_move(fast, moves[m], side, undo);
    }
  }
}

TEST(FastEvaluation, ExtremeHandsAndCrowdedBoards) {
  std::mt19937 rng(32);
  for (int i = 0; i < 200; ++i) {
    Position position = random_endgame(rng, 30);
    for (int slot = 1; slot < kHandSlots; ++slot) {
      // Hands are overwritten after random_endgame has filtered the position, so it may no longer
      // be one the engine models. Only loading and evaluation are tested here, and no moves are
      // generated. Negative counts are included, and slots 0 and 8 keep their values.
      if (slot != 8) position.hand[slot] = std::uniform_int_distribution<int>(-1000, 1000)(rng);
    }
    fast_engine::Position fast;
    fast_engine::load_position(fast, position.board.data(), position.hand.data());
    EXPECT_EQ(fast_engine::evaluate(fast),
              evaluate_board(position.board.data(), position.hand.data()));
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
