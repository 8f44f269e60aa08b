// The switches of the fast search's refinements. Each refinement only
// decides how soon a value is proved, never what it is: all are on in the
// library, and each can be turned off on its own, to measure what it is worth
// (depth_bench --without=NAME) or to check that the answers stay the same.
// docs/fast-search.md has the catalogue: where each one lives, why it is
// exact, and the test that fails when it is made wrong.
#pragma once

#include <string_view>

namespace m_shougi_ai::fast_engine {

struct SearchFeatures {
  // The deepening: without a depth listener, only the depths of the asked
  // depth's parity are searched (1, 3, 5, 7 for 7).
  bool same_parity_iterations = true;
  // Inner nodes: a move after the first is tested with a null window first.
  bool null_windows = true;
  // The table's move and the ply's last cut-off move are tried, when legal,
  // before any move is generated.
  bool remembered_moves_first = true;
  // Captures are generated and tried before the quiet moves are generated.
  bool captures_first = true;
  // Inner nodes above the frontier try the drops that check from afar
  // after the table's move, before anything else is generated.
  bool checking_drops_first = true;
  // The table is asked about a child before its move is played; a child it
  // settles is not played.
  bool table_before_playing = true;
  // A child whose parent asked the table with the child's first window, and
  // was not settled, takes that answer along instead of asking again.
  bool probe_carry_over = true;
  // make_move takes the child's key from that probe instead of working it out.
  bool probe_key_reuse = true;
  // Once an inner node's first move has not cut it off, the table buckets
  // of its other children are fetched at once.
  bool child_prefetch = true;
  // Inner nodes tell whether a move checks, and whether the checked side can
  // move onto the checker's square (a check the search skips), before it is played.
  bool unplayed_check_test = true;
  // A few lookups rule out most moves as checks before the exact test.
  bool check_screen = true;
  // The frontier (one ply above the leaves) scores a move without playing
  // it; only checks are played, to ask whether they mate.
  bool unplayed_scoring = true;
  // At the frontier, a quiet move whose upper bound does not beat alpha is
  // settled by the bound without being scored.
  bool quiet_move_bounds = true;
  // ... and so is a quiet move that may check when a step or a knight's
  // jump of the checked side reaches its landing square.
  bool skipped_check_bounds = true;
  // At the frontier, when one bound settles every drop of a kind in hand
  // that gives no check, only the kind's checking drops are generated.
  bool drop_kind_bounds = true;
  // Drops generated only for their checks are looked for near the enemy
  // king and on its open lines instead of on every empty square.
  bool near_king_drop_squares = true;
  // A frontier node whose alpha is at or above anything it could return
  // fails low at once.
  bool frontier_ceiling = true;
  // Two plies above the leaves, the attack balance after each move comes
  // from terms per square shared between the node's moves.
  bool shared_balance = true;
  // Two plies above the leaves, the evaluation change of the reply that last
  // cut off one ply deeper is worked out once and handed to every child
  // whose move leaves it as it is.
  bool shared_reply_change = true;
  // ... and a child whose value with that reply reaches its beta is settled
  // without its move being played.
  bool shared_reply_settles = true;
};

// A refinement's name in the catalogue and on depth_bench's command line,
// its switch, and the smallest root depth at which it changes what the
// search does.
struct Refinement {
  std::string_view name;
  bool SearchFeatures::*enabled;
  int first_depth;
};

inline constexpr Refinement kRefinements[] = {
    {"same_parity_iterations", &SearchFeatures::same_parity_iterations, 3},
    {"null_windows", &SearchFeatures::null_windows, 3},
    {"remembered_moves_first", &SearchFeatures::remembered_moves_first, 2},
    {"captures_first", &SearchFeatures::captures_first, 2},
    {"checking_drops_first", &SearchFeatures::checking_drops_first, 3},
    {"table_before_playing", &SearchFeatures::table_before_playing, 3},
    {"probe_carry_over", &SearchFeatures::probe_carry_over, 3},
    {"probe_key_reuse", &SearchFeatures::probe_key_reuse, 3},
    {"child_prefetch", &SearchFeatures::child_prefetch, 3},
    {"unplayed_check_test", &SearchFeatures::unplayed_check_test, 3},
    {"check_screen", &SearchFeatures::check_screen, 2},
    {"unplayed_scoring", &SearchFeatures::unplayed_scoring, 2},
    {"quiet_move_bounds", &SearchFeatures::quiet_move_bounds, 2},
    {"skipped_check_bounds", &SearchFeatures::skipped_check_bounds, 2},
    {"drop_kind_bounds", &SearchFeatures::drop_kind_bounds, 2},
    {"near_king_drop_squares", &SearchFeatures::near_king_drop_squares, 2},
    {"frontier_ceiling", &SearchFeatures::frontier_ceiling, 2},
    {"shared_balance", &SearchFeatures::shared_balance, 3},
    {"shared_reply_change", &SearchFeatures::shared_reply_change, 3},
    {"shared_reply_settles", &SearchFeatures::shared_reply_settles, 3},
};

// The refinement of that name, or nullptr.
constexpr const Refinement* refinement_named(std::string_view name) {
  for (const Refinement& refinement : kRefinements) {
    if (refinement.name == name) return &refinement;
  }
  return nullptr;
}

// Every refinement off: the search the refinements are measured against.
constexpr SearchFeatures without_refinements() {
  SearchFeatures features;
  for (const Refinement& refinement : kRefinements) features.*refinement.enabled = false;
  return features;
}

}  // namespace m_shougi_ai::fast_engine
