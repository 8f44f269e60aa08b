// The evaluation's numbers for one piece: its material value, its positional
// bonus and the penalty for each attacker of its square. The straightforward
// evaluation and the fast engine are both built from these.
#pragma once

#include <cstdint>

#include "position/position.h"

namespace m_shougi_ai {

// Indexed by piece code: kings and codes that are no piece are worth nothing.
inline constexpr std::int32_t kPieceValues[kPieceCodeCount] = {0, 10, 15, 20, 25, 30, 40, 45, 0,
                                                               0, 0,  20, 25, 30, 35, 0,  50, 55};

// The bonus of a piece of `kind` (no sign) standing `relative_row` rows from
// the opponent's home edge, in `column`.
constexpr std::int32_t positional_bonus(int kind, int relative_row, int column) {
  switch (kind) {
    case kPawn: return column == 4 && relative_row <= 6 ? -10 : 0;
    case kLance: return relative_row <= 2 ? 4 : (relative_row <= 4 ? 2 : 0);
    case kKnight: return relative_row <= 4 ? 8 : (relative_row == 5 ? 4 : 0);
    case kBishop:
    case kRook: return column >= 2 && column <= 6 && relative_row >= 3 && relative_row <= 5 ? 5 : 0;
    default: return 0;
  }
}

// Subtracted from a piece's bonus for every opposing piece that can move onto
// its square (kings lose nothing).
inline constexpr std::int32_t kAttackPenalty = 120;

}  // namespace m_shougi_ai
