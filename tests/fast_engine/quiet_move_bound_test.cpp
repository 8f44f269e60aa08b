// The last ply's bound for quiet moves never falls below the evaluation after
// the move, on every kind of position the search meets: a move skipped on
// its bound could never have beaten alpha.
#include <gtest/gtest.h>

#include <algorithm>

#include "fast_engine/engine_test_positions.h"
#include "fast_engine/horizon_scorer.h"
#include "fast_engine/move_generation.h"
#include "fast_engine/quiet_move_bound.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

std::int32_t for_side(std::int32_t first_view, fe::Side side) {
  return side == fe::kFirst ? first_view : -first_view;
}

TEST(QuietMoveBound, NeverBelowTheEvaluationAfterTheMove) {
  std::mt19937 rng(77);
  int bounded = 0;
  for (int i = 0; i < 2000; ++i) {
    const Position position = random_search_position(rng, i);
    fe::Position fast;
    fe::load_position(fast, position.board.data(), position.hand.data());
    const fe::Side side = fe::side_of_player(position.side_to_move);
    fe::Move moves[fe::kMaxMoves];
    const int count = fe::generate_legal_moves(fast, side, moves);
    fe::HorizonScorer scorer(fast);
    fe::QuietMoveBound bound(fast, side, scorer.evaluation_before());
    for (int m = 0; m < count; ++m) {
      const fe::Move move = moves[m];
      if (!bound.applies_to(move) || scorer.gives_check(move, side)) continue;
      const std::int32_t departure =
          fe::is_drop(move) ? 0 : scorer.departure_of(fe::kPaddedSquare[fe::origin_of(move)]);
      const std::int32_t limit = bound.evaluation_bound(move, departure);
      const std::int32_t after = for_side(scorer.evaluation_after(move, side), side);
      ASSERT_GE(limit, after) << "position " << i << " move " << fe::move_code_of(move);
      ++bounded;
    }
  }
  EXPECT_GT(bounded, 50000);  // the positions hold enough quiet moves to say anything
}

}  // namespace
}  // namespace m_shougi_ai::testing
