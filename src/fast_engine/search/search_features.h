// The switches of the fast search's refinements.
#pragma once

namespace m_shougi_ai::fast_engine {

// The search's refinements that only decide how soon a value is proved, not
// what it is. All are on in the library; tests turn one off at a time and
// expect the same move and score at depths the straightforward search is too
// slow for.
struct SearchFeatures {
  bool null_windows = true;  // inner moves after the first are tested with a null window
  // At the last ply a quiet move whose proved upper bound does not beat
  // alpha is not scored exactly.
  bool quiet_move_bounds = true;
  // At the last ply, when that bound for every drop of a kind in hand does
  // not beat alpha, the kind's drops are generated only where they may check.
  bool drop_kind_bounds = true;
  // The table's move and the last move that cut off at the same ply are
  // tried, when legal, before any move is generated.
  bool remembered_moves_first = true;
  // A node one ply above the leaves whose alpha is at or above everything it
  // could return (evaluation_ceiling.h) fails low at once: in the search of
  // a position with a quick mate that is nearly every such node.
  bool frontier_ceiling = true;
  // A child that the table (or the ceiling) settles is not played into.
  bool table_before_playing = true;
  // Without a depth listener, the deepening runs only the depths of the
  // asked depth's parity (1, 3, 5, 7 for 7): see Searcher::deepen.
  bool same_parity_iterations = true;
  // Two plies above the leaves, the evaluation change of the reply that last
  // cut off one ply deeper is worked out once and used by every child whose
  // move leaves it as it is (shared_reply.h).
  bool shared_replies = true;
};

}  // namespace m_shougi_ai::fast_engine
