// The frontier's bound for quiet moves, and its bound for a whole kind of
// drops, never fall below the evaluation after the move, on every kind of
// position the search meets: a move skipped on its bound could never have
// beaten alpha.
#include <gtest/gtest.h>

#include <algorithm>

#include "fast_engine/engine_test_positions.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/evaluation/quiet_move_bound.h"
#include "fast_engine/evaluation/unplayed_scorer.h"
#include "search_common/scores.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

TEST(QuietMoveBound, NeverBelowTheEvaluationAfterTheMove) {
  std::mt19937 rng(77);
  int bounded = 0;
  for (int i = 0; i < 2000; ++i) {
    const LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    const fe::Side side = loaded.side;
    fe::UnplayedScorer scorer(loaded.fast);
    fe::QuietMoveBound bound(loaded.fast, side, scorer.evaluation_before());
    // The enemy's steps onto each square, as the search's screen counts them.
    scorer.work_out_all_departures(side);
    for (const fe::Move move : loaded.moves) {
      if (!bound.applies_to(move) || scorer.gives_check(move, side)) continue;
      const std::int32_t departure =
          fe::is_drop(move) ? 0 : scorer.departure_of(fe::kPaddedSquare[fe::origin_of(move)]);
      const int enemy_steps = scorer.enemy_steps_onto(fe::kPaddedSquare[fe::destination_of(move)]);
      const std::int32_t after = fe::for_side(scorer.evaluation_after(move, side), side);
      // The lowest alpha asks for the tightest bound, the highest lets the
      // coarsest one do.
      for (const std::int32_t alpha : {-kInfiniteScore, kInfiniteScore}) {
        ASSERT_GE(bound.evaluation_bound(move, departure, enemy_steps, alpha), after)
            << "position " << i << " move " << fe::move_code_of(move) << " alpha " << alpha;
      }
      // The bound of a whole kind of drops holds for each of them.
      if (fe::is_drop(move)) {
        ASSERT_GE(bound.drop_kind_bound(fe::drop_kind_of(move)), after)
            << "position " << i << " drop " << fe::move_code_of(move);
      }
      ++bounded;
    }
  }
  EXPECT_GT(bounded, 50000);  // the positions hold enough quiet moves to say anything
}

}  // namespace
}  // namespace m_shougi_ai::testing
