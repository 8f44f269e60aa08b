// The move choice behind get_best_move: the fixed opening move, then a root
// search by whichever search models the position. The fast engine takes the
// positions it models; the straightforward search takes all others.
#pragma once

#include <cstdint>

#include "fast_engine/search/root_split.h"
#include "fast_engine/search/transposition_table.h"
#include "position/move_code.h"
#include "position/position.h"
#include "search_common/root_result.h"
#include "search_common/scores.h"
#include "search_common/search_context.h"

namespace m_shougi_ai {

// The deepest search a call makes: deeper requests are searched this deep.
// Every ply keeps a frame on the caller's stack (about 37 KiB in the
// straightforward search), so an unbounded depth would overflow any stack
// on the first line searched; 20 plies fit a 1 MiB thread stack on either
// path, and no search of that depth finishes in a game position anyway.
constexpr int kMaxSearchDepth = 20;

// Answered at move number 1 where it is a legal move of the side: 61 -> 52.
constexpr std::int32_t kOpeningMoveCode = 615200;

// Searches every legal move of `player` to `depth` plies (1 to
// kMaxSearchDepth; other depths are brought into that range) and chooses
// the first with the strictly best score. Without the fixed opening move:
// that is get_best_move's business. When context.stopped is set on return
// the search was abandoned and the result means nothing. Either way a
// context.depth_listener hears of every depth from 1 up as it completes.
// The fast search works with `table` when one is given (a host keeps it
// across the moves of a game: the answer is the same, found sooner), else
// with a fresh one in this call's frame; the straightforward search has none.
// A host's `split` (with a table) lends the fast search threads that search
// the root moves beside the caller's: the answer is the same again.
RootResult search_root(const Cell* board, const Cell* hand, int player, int depth,
                       SearchContext& context, fast_engine::TranspositionTable* table = nullptr,
                       fast_engine::RootSplit* split = nullptr);

// Whether get_best_move answers its fixed first move (2g2f, square 61 to 52)
// without a search: at move number 1, when that move is legal for `player`.
bool opening_move_applies(const Cell* board, int player, int move_number);

// Chooses a move for `player` (see include/shougi_ai.h for the move code).
std::int32_t get_best_move(const Cell* board, const Cell* hand, int player, int move_number,
                           int depth);

}  // namespace m_shougi_ai
