// The static evaluation: a score in points from side 1's point of view
// (positive favours side 1, a pawn is worth 10).
#pragma once

#include <cstdint>

#include "position/position.h"

namespace m_shougi_ai {

// The king term of a side that has no king.
constexpr std::int32_t kNoKingPenalty = -5000;

// Material on the board and in hand, per-piece terms and both king terms.
std::int32_t evaluate_board(const Cell* board, const Cell* hand);

// Positional bonus of a piece of `kind` (no sign) of `player` on `square`,
// minus kAttackPenalty for every opposing piece that can move onto it (kings
// lose nothing).
std::int32_t get_pst_value(const Cell* board, int kind, int square, int player);

// King terms of `player`: its placement and the golds and silvers next to it
// (see king_terms.h); kNoKingPenalty when the side has no king.
std::int32_t evaluate_king_safety(const Cell* board, int player);

}  // namespace m_shougi_ai
