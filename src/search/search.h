// The fixed-depth alpha-beta search over the rules and the static evaluation,
// and the move choice at its root.
#pragma once

#include <atomic>
#include <cstdint>

#include "position/position.h"
#include "search/search_context.h"

namespace m_shougi_ai {

// Bounds of a search window; a node starts its best score here.
constexpr std::int32_t kInfiniteScore = 999999;
// A side to move that is checkmated with d plies left scores -(kMateBase + d)
// for side 1 and +(kMateBase + d) for side 2: quicker mates weigh more.
constexpr std::int32_t kMateBase = 99989;

// The deepest search a call makes: deeper requests are searched this deep.
// Every ply keeps a frame on the caller's stack (about 37 KiB in the
// straightforward search), so an unbounded depth would overflow any stack
// on the first line searched; 20 plies fit a 1 MiB thread stack on either
// path, and no search of that depth finishes in a game position anyway.
constexpr int kMaxSearchDepth = 20;

constexpr std::int32_t kOpeningMoveCode = 615200;
constexpr std::int32_t kNoLegalMoveCode = 0;
constexpr std::int32_t kNothingBeatBoundCode = -9900;

// The score of the position with `player` to move, searched `depth` plies
// (a negative depth counts as 0), from side 1's point of view. Fail-soft:
// the result is not clamped to (alpha, beta).
std::int32_t alpha_beta(const Cell* board, const Cell* hand, int depth, std::int32_t alpha,
                        std::int32_t beta, int player);

// Packs a move-list entry into the code get_best_move answers.
constexpr std::int32_t encode_move(int from, int to, int drop_kind) {
  return from != kNoSquare ? from * 10000 + to * 100 + drop_kind
                           : from * 10000 - to * 100 - drop_kind;
}

// Searches every legal move of `player` to `depth` plies (1 to
// kMaxSearchDepth; other depths are brought into that range) and
// chooses the first with the strictly best score. Without the fixed opening
// move: that is get_best_move's business. When context.stopped is set on
// return the search was abandoned and the result means nothing.
// Positions the fast engine models (fast_engine::supports_position) are
// searched by it; all others by reference_search_root. Either way a
// context.depth_listener hears of every depth from 1 up as it completes.
RootResult search_root(const Cell* board, const Cell* hand, int player, int depth,
                       SearchContext& context);

// The straightforward root over alpha_beta: the definition of the answer,
// kept for the tests and the benchmark that compare the fast engine with it.
RootResult reference_search_root(const Cell* board, const Cell* hand, int player, int depth,
                                 SearchContext& context);

// Whether get_best_move answers its fixed first move (2g2f, square 61 to 52)
// without a search: at move number 1, when that move is legal for `player`.
bool opening_move_applies(const Cell* board, int player, int move_number);

// Chooses a move for `player` (see include/shougi_ai.h for the move code).
std::int32_t get_best_move(const Cell* board, const Cell* hand, int player, int move_number,
                           int depth);

}  // namespace m_shougi_ai
