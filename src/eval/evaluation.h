// The static evaluation: a score in points from side 1's point of view
// (positive favours side 1, a pawn is worth 10).
#pragma once

#include <cstdint>

#include "position/position.h"

namespace m_shougi_ai {

// Material value of a piece code 1..17 (0 for codes that are no piece, and for the king).
std::int32_t piece_value(std::int64_t kind);

// Material on the board and in hand, per-piece terms and both king terms.
std::int32_t evaluate_board(const Cell* board, const Cell* hand);

// Positional bonus of a piece of `kind` (no sign) of `player` on `square`,
// minus 120 for every opposing piece that can move onto it (kings lose nothing).
std::int32_t get_pst_value(const Cell* board, int kind, int square, int player);

// King shelter of `player`: home rows, the edge and adjacent golds and silvers;
// -5000 when the side has no king.
std::int32_t evaluate_king_safety(const Cell* board, int player);

}  // namespace m_shougi_ai
