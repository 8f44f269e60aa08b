// The fast search: the same tree and the same root choice as the
// straightforward search, computed by iterative deepening (over the depths
// of the asked depth's parity when no listener wants every depth) with
// incremental make/unmake, move ordering, a transposition table, null-window
// tests (at the root and after the first move of inner nodes), remembered
// moves tried before any move is generated, checks told before they are
// played (move_checks.h: a check that is not searched is never played), the
// table asked for a child before its move is played, and, at the last ply,
// evaluations worked out without playing the move or, for quiet moves that
// cannot beat alpha, an upper bound proved in quiet_move_bound.h (for a
// whole kind of drops at once where it can); one ply above the leaves, a
// node whose alpha no value it could return beats fails low at once
// (evaluation_ceiling.h); two plies above them, the attack balance after
// each move comes from terms per square shared between the node's moves,
// and what the reply that last cut off one ply deeper changes in the
// evaluation is worked out once for every child it carries over to
// (shared_reply.h).
// Only exact values decide: nothing prunes a move whose value could matter.
//
// Stack: one call needs about 550 KiB (the 512 KiB transposition table, the
// move ordering's history and the root's move list, all in the call's own
// frame) plus about 10 KiB per ply of depth (a node's move lists): about
// 650 KiB at depth 10 and 750 KiB at depth 20, which fit a 1 MiB thread
// stack. No heap, no shared state: concurrent calls are independent.
#pragma once

#include <cstdint>

#include "fast_engine/search/search_features.h"
#include "position/position.h"
#include "search_common/root_result.h"
#include "search_common/search_context.h"

namespace m_shougi_ai::fast_engine {

// Hand counts beyond this (either sign) are left to the straightforward
// search: within it no score can reach the search bounds, kInfiniteScore.
constexpr Cell kLargestModelledHandCount = 1000;

// Whether the fast search models this position; every other position goes to
// the straightforward search. Modelled: player 1 or 2; every cell empty or a
// piece code (1-8, 11-14, 16, 17); exactly one king per side; the side not to
// move not in check (otherwise its king could be taken); hand counts within
// kLargestModelledHandCount.
bool supports_position(const Cell* board, const Cell* hand, int player);

// The root search, for a position supports_position accepts; depth below 1 counts as 1.
RootResult fast_search_root(const Cell* board, const Cell* hand, int player, int depth,
                            SearchContext& context, const SearchFeatures& features = {});

}  // namespace m_shougi_ai::fast_engine
