// The fast engine's position: the padded mailbox plus what the search asks
// for at every node without scanning the board (king squares, piece lists,
// unpromoted pawns per column, the hash key, the material sum and the attack
// balance of the evaluation), all kept up to date by make_move and restored
// exactly by unmake_move (make_move.h).
#pragma once

#include <array>
#include <cstdint>

#include "fast_engine/board/board_geometry.h"
#include "fast_engine/board/line_occupancy.h"
#include "fast_engine/board/move.h"
#include "rules/rules.h"

namespace m_shougi_ai::fast_engine {

constexpr int kMaxPiecesPerSide = kBoardCells;

struct Position {
  ByPadded<CellCode> cells;
  LineMasks lines;                           // occupied squares of every line, as cells has them
  BySide<std::array<std::int32_t, 8>> hand;  // [side][kind 1..7]
  BySide<PaddedSquare> king;                 // each side's king
  BySide<std::array<std::uint8_t, kBoardWidth>> pawns_in_column;  // unpromoted pawns only
  BySide<std::array<PaddedSquare, kMaxPiecesPerSide>> piece_squares;
  BySide<std::uint8_t> piece_count;
  ByPadded<std::uint8_t> list_index;  // where a square's piece sits in its side's list
  std::uint64_t key;                  // pieces and hands; the side to move is added by the search
  std::int32_t material;        // piece values and positional bonuses plus hands, player 1's view
  std::int32_t attack_balance;  // see attack_balance.h
};

// A captured promoted piece goes to hand as its base kind.
constexpr int hand_kind_of(int kind) { return static_cast<int>(unpromoted_kind(kind)); }

namespace promotion_detail {

// move_promotes in two lookups: [side][square] whether a move onto it
// promotes a piece that can promote, and [cell] the promoted piece (or the
// piece itself when it cannot promote).
struct Tables {
  BySide<ByPadded<bool>> in_zone{};
  std::array<CellCode, kCellCodeCount> promoted{};
};

constexpr Tables make_tables() {
  Tables tables;
  for (const Side side : kBothSides) {
    for (int square = 0; square < kBoardCells; ++square)
      tables.in_zone[side][padded_of(square)] = is_in_promotion_zone(square, player_of(side));
    for (int kind = kPawn; kind <= kDragon; ++kind) {
      tables.promoted[piece_cell(side, kind)] =
          piece_cell(side, can_promote(kind) ? static_cast<int>(promoted_kind(kind)) : kind);
    }
  }
  return tables;
}

}  // namespace promotion_detail

inline constexpr promotion_detail::Tables kPromotion = promotion_detail::make_tables();

// The piece a board move puts on its destination: promoted in the mover's zone.
inline CellCode placed_piece(const Position& position, PaddedSquare from, PaddedSquare to,
                             Side side) {
  const CellCode moved = position.cells[from];
  return kPromotion.in_zone[side][to] ? kPromotion.promoted[moved] : moved;
}

// The piece a move of `side` puts on its destination: the dropped one, or
// the moved one, promoted in the mover's zone.
inline CellCode placed_by_move(const Position& position, Move move, Side side) {
  return is_drop(move) ? piece_cell(side, drop_kind_of(move))
                       : placed_piece(position, kPaddedSquare[origin_of(move)],
                                      kPaddedSquare[destination_of(move)], side);
}

// What unmake_move needs to restore a position.
struct UndoRecord {
  std::uint64_t key;
  std::int32_t material;
  std::int32_t attack_balance;
  CellCode moved;
  CellCode captured;
};

// Puts `cell` on a square for a moment (a test of what would be), keeping the
// line masks in step with the cells; put the old cell back the same way.
inline void set_cell(Position& position, PaddedSquare padded, CellCode cell) {
  if ((position.cells[padded] == kEmptyCell) != (cell == kEmptyCell))
    flip_occupancy(position.lines, padded);
  position.cells[padded] = cell;
}

}  // namespace m_shougi_ai::fast_engine
