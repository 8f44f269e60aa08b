// The last-ply shortcut against playing the move: the same check answer and
// the same evaluation as make_move followed by in_check and evaluate_board.
#include <gtest/gtest.h>

#include "eval/evaluation.h"
#include "fast_engine/attacks.h"
#include "fast_engine/check_candidates.h"
#include "fast_engine/engine_test_positions.h"
#include "fast_engine/fast_evaluation.h"
#include "fast_engine/horizon_scorer.h"
#include "fast_engine/move_generation.h"

namespace m_shougi_ai::testing {
namespace {

TEST(HorizonScorer, AgreesWithPlayingTheMove) {
  // The fixed seed repeats the same positions on each run of a build, so the index in a failure
  // message is enough to find the position again.
  std::mt19937 rng(51);
  int checks = 0;
  for (int i = 0; i < 1500; ++i) {
    const Position position = random_search_position(rng, i);
    fast_engine::Position fast;
    fast_engine::load_position(fast, position.board.data(), position.hand.data());
    const fast_engine::Side side = fast_engine::side_of_player(position.side_to_move);
    fast_engine::Move moves[fast_engine::kMaxMoves];
    const int count = fast_engine::generate_legal_moves(fast, side, moves);
    // One scorer serves all the moves of a position, which is sound here because each move is
    // unmade before the next is asked about.
    fast_engine::HorizonScorer scorer(fast);
    for (int m = 0; m < count; ++m) {
      // Both predictions have to be taken before make_move changes the position, since they
      // concern a move not yet played.
      const bool predicted_check = scorer.gives_check(moves[m], side);
      const std::int32_t predicted_score = scorer.evaluation_after(moves[m], side);
      fast_engine::UndoRecord undo;
      fast_engine::make_move(fast, moves[m], side, undo);
      Position after;
      // evaluate_board reads plain board and hand arrays, so the played position is written out of
      // its fast form first.
      fast_engine::store_position(fast, after.board.data(), after.hand.data());
      ASSERT_EQ(predicted_check, fast_engine::in_check(fast, fast_engine::other(side)))
          << "position " << i << " move " << m;
      ASSERT_EQ(predicted_score, evaluate_board(after.board.data(), after.hand.data()))
          << "position " << i << " move " << m;
      checks += predicted_check;
      // A failed ASSERT leaves the test before this line, which does no harm as the position is
      // local to this round of the loop.
      fast_engine::unmake_move(fast, moves[m], side, undo);
    }
  }
  // Guards against positions with too few checks for the agreement to mean much.
  EXPECT_GT(checks, 1000);
}

// The quick screen for checks never rules out a move that checks.
TEST(CheckCandidates, NeverRulesOutACheck) {
  std::mt19937 rng(53);
  int checks = 0;
  int ruled_out = 0;
  for (int i = 0; i < 1500; ++i) {
    const Position position = random_search_position(rng, i);
    fast_engine::Position fast;
    fast_engine::load_position(fast, position.board.data(), position.hand.data());
    const fast_engine::Side side = fast_engine::side_of_player(position.side_to_move);
    fast_engine::Move moves[fast_engine::kMaxMoves];
    const int count = fast_engine::generate_legal_moves(fast, side, moves);
    fast_engine::HorizonScorer scorer(fast);
    fast_engine::CheckCandidates candidates(fast, side);
    for (int m = 0; m < count; ++m) {
      const bool may_check = candidates.may_give_check(moves[m]);
      const bool checks_now = scorer.gives_check(moves[m], side);
      // The implication runs one way: a move let through that gives no check passes, while one
      // ruled out that does check fails.
      ASSERT_TRUE(may_check || !checks_now)
          << "position " << i << " move " << fast_engine::move_code_of(moves[m]);
      checks += checks_now;
      // Past the assertion, a move counted here is known to give no check.
      ruled_out += !may_check;
    }
  }
  EXPECT_GT(checks, 1000);
  EXPECT_GT(ruled_out, 10000);  // a screen that passes everything would be no screen
}

}  // namespace
}  // namespace m_shougi_ai::testing
