// The parts of the static evaluation that depend on one piece alone: its
// material value plus its positional bonus on its square, signed for player 1's
// point of view. The position keeps their sum up to date move by move.
#pragma once

#include <array>
#include <cstdint>

#include "eval/piece_terms.h"
#include "fast_engine/board/board_geometry.h"

namespace m_shougi_ai::fast_engine {

namespace material_detail {

using Table = BySide<std::array<ByPadded<std::int32_t>, kPieceCodeCount>>;

constexpr Table make_piece_square_table() {
  Table table{};
  for (const Side side : kBothSides) {
    for (int kind = kPawn; kind < kPieceCodeCount; ++kind) {
      for (int square = 0; square < kBoardCells; ++square) {
        const std::int32_t term =
            kPieceValues[kind] +
            positional_bonus(kind, relative_row(square, player_of(side)), column_of(square));
        table[side][kind][padded_of(square)] = side == kFirst ? term : -term;
      }
    }
  }
  return table;
}

}  // namespace material_detail

inline constexpr material_detail::Table kPieceSquareTerms =
    material_detail::make_piece_square_table();

// Value plus bonus of the piece `cell` on `padded`, from player 1's point of view.
inline std::int32_t piece_square_term(CellCode cell, PaddedSquare padded) {
  return kPieceSquareTerms[owner_of(cell)][kind_of(cell)][padded];
}

// What one piece of `kind` in `side`'s hand is worth to player 1.
inline std::int32_t hand_piece_term(Side side, int kind) {
  const std::int32_t value = kPieceValues[kind];
  return side == kFirst ? value : -value;
}

inline std::int32_t piece_value_of_kind(int kind) { return kPieceValues[kind]; }

}  // namespace m_shougi_ai::fast_engine
