// The parts of the static evaluation that depend on one piece alone: its
// material value plus its positional bonus on its square, signed for side 1's
// point of view. The position keeps their sum up to date move by move.
#pragma once

#include <array>
#include <cstdint>

#include "engine/board_geometry.h"

namespace m_shougi_ai::fast_engine {

namespace material_detail {

// Indexed by piece code 0..17: kings and codes that are no piece are worth nothing.
constexpr std::int32_t kPieceValues[18] = {0, 10, 15, 20, 25, 30, 40, 45, 0,
                                           0, 0,  20, 25, 30, 35, 0,  50, 55};

// The positional bonus by kind and relative row (0 = the opponent's home edge).
constexpr std::int32_t positional_bonus(int kind, int relative_row, int column) {
  switch (kind) {
    case kPawn: return column == 4 && relative_row <= 6 ? -10 : 0;
    case kLance: return relative_row <= 2 ? 4 : (relative_row <= 4 ? 2 : 0);
    case kKnight: return relative_row <= 4 ? 8 : (relative_row == 5 ? 4 : 0);
    case kBishop:
    case kRook:
      return column >= 2 && column <= 6 && relative_row >= 3 && relative_row <= 5 ? 5 : 0;
    default: return 0;
  }
}

using Table = std::array<std::array<std::array<std::int32_t, kPaddedCells>, 18>, 2>;

constexpr Table make_piece_square_table() {
  Table table{};
  for (int side = kFirst; side <= kSecond; ++side) {
    for (int kind = 1; kind < 18; ++kind) {
      for (int square = 0; square < kBoardCells; ++square) {
        const int relative = side == kFirst ? row_of(square) : 8 - row_of(square);
        const std::int32_t term =
            kPieceValues[kind] + positional_bonus(kind, relative, column_of(square));
        table[side][kind][padded_of(square)] = side == kFirst ? term : -term;
      }
    }
  }
  return table;
}

}  // namespace material_detail

inline constexpr material_detail::Table kPieceSquareTerms =
    material_detail::make_piece_square_table();

// Value plus bonus of the piece `cell` on `padded`, from side 1's point of view.
inline std::int32_t piece_square_term(CellCode cell, int padded) {
  return kPieceSquareTerms[is_piece_of(cell, kFirst) ? kFirst : kSecond][kind_of(cell)][padded];
}

// What one piece of `kind` in `side`'s hand is worth to side 1.
inline std::int32_t hand_piece_term(int side, int kind) {
  const std::int32_t value = material_detail::kPieceValues[kind];
  return side == kFirst ? value : -value;
}

inline std::int32_t piece_value_of_kind(int kind) { return material_detail::kPieceValues[kind]; }

}  // namespace m_shougi_ai::fast_engine
