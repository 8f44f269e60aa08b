// What a frontier node (one ply above the leaves) scores its moves with,
// without playing them: the unplayed scorer for exact evaluations and check
// tests, the quiet-move bound, the check screen, and the reply whose
// evaluation change the node's parent worked out (shared_reply.h).
#pragma once

#include <cstdint>

#include "fast_engine/evaluation/quiet_move_bound.h"
#include "fast_engine/evaluation/unplayed_scorer.h"
#include "fast_engine/moves/check_screen.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/search/search_features.h"

namespace m_shougi_ai::fast_engine {

struct FrontierScorers {
  FrontierScorers(const Position& position, Side mover, const SearchFeatures& features)
      : mover(mover),
        features(features),
        scorer(position),
        quiet_bound(position, mover, scorer.evaluation_before()),
        check_screen(position, mover) {}
  Side mover;
  const SearchFeatures& features;
  UnplayedScorer scorer;
  QuietMoveBound quiet_bound;
  CheckScreen check_screen;
  // A reply whose evaluation change the node's parent worked out for this
  // position, kNoMove when none.
  Move shared_reply = kNoMove;
  std::int32_t shared_reply_change = 0;

  // The quiet bound of a move it applies to that gives no check, as tight
  // as telling it from `alpha` needs (quiet_move_bound.h).
  std::int32_t quiet_bound_of(Move move, std::int32_t alpha) {
    const std::int32_t departure =
        is_drop(move) ? 0 : scorer.departure_of(kPaddedSquare[origin_of(move)]);
    const int attacked_by = scorer.enemy_steps_onto(kPaddedSquare[destination_of(move)]);
    return quiet_bound.evaluation_bound(move, departure, attacked_by, alpha);
  }

  // False only when the check screen rules the move out as a check.
  bool may_give_check(Move move) {
    return !features.check_screen || check_screen.may_give_check(move);
  }

  // Whether a quiet move certainly gives no check that the search plays:
  // either no check at all, or one whose landing square a step or a knight's
  // jump of the checked side reaches, which the search skips. Either way a
  // bound that does not beat alpha settles it: as the value of a move that
  // gives no check, or as a value the node may take in place of nothing,
  // since its fail-soft result is only an upper bound then.
  bool no_check_to_search(Move move) {
    return !may_give_check(move) ||
           (features.skipped_check_bounds &&
            scorer.enemy_steps_onto(kPaddedSquare[destination_of(move)]) > 0);
  }
};

}  // namespace m_shougi_ai::fast_engine
