#include "fast_engine/moves/move_legality.h"

#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/attacks.h"

namespace m_shougi_ai::fast_engine {
namespace {

// The piece on `from` can go to `to` by its own movement (the landing
// square's owner is not asked here).
bool moves_onto(const Position& position, PaddedSquare from, PaddedSquare to) {
  const CellCode cell = position.cells[from];
  const Side side = owner_of(cell);
  if (kind_of(cell) == kKnight) {
    return to == from + kKnightJumps[side][0] || to == from + kKnightJumps[side][1];
  }
  const int direction = kLineDirection[from][to];
  if (direction < 0) return false;
  if (to == from + kDirections[direction] && ((kPieceMoves.steps[cell] >> direction) & 1)) {
    return true;
  }
  if (!((kPieceMoves.slides[cell] >> direction) & 1)) return false;
  // Nothing stands between: looking back from `to`, the first piece is the mover.
  return first_occupied(position.lines, to, opposite_direction(direction)) == from;
}

// Whether the mover's king stands attacked once `cell` is on `to` and, for a
// board move, `from` is empty.
bool leaves_king_attacked(Position& position, Side side, PaddedSquare from, PaddedSquare to,
                          CellCode cell) {
  const CellCode on_from = from == kNoPaddedSquare ? kEmptyCell : position.cells[from];
  const CellCode on_to = position.cells[to];
  if (from != kNoPaddedSquare) set_cell(position, from, kEmptyCell);
  set_cell(position, to, cell);
  const PaddedSquare king = kind_of(cell) == kKing ? to : position.king[side];
  const bool attacked = is_attacked(position, king, other(side));
  set_cell(position, to, on_to);
  if (from != kNoPaddedSquare) set_cell(position, from, on_from);
  return attacked;
}

// Out of check, a piece other than the king exposes its king only by
// stepping off the line between the king and an enemy slider that it alone
// covers.
bool leaves_pin_line(const Position& position, Side side, PaddedSquare from, PaddedSquare to) {
  const PaddedSquare king = position.king[side];
  const int direction = kLineDirection[king][from];
  if (direction < 0 || lone_blocker(position, king, direction, side, other(side)) != from) {
    return false;
  }
  return kLineDirection[king][to] != direction;
}

bool is_legal_board_move(Position& position, Side side, PaddedSquare from, PaddedSquare to,
                         bool side_in_check) {
  const CellCode cell = position.cells[from];
  if (!is_piece_of(cell, side) || !can_enter(position.cells[to], side)) return false;
  if (!moves_onto(position, from, to)) return false;
  if (side_in_check || kind_of(cell) == kKing) {
    return !leaves_king_attacked(position, side, from, to, cell);
  }
  return !leaves_pin_line(position, side, from, to);
}

bool is_legal_drop(Position& position, Side side, int kind, PaddedSquare to, bool side_in_check) {
  if (position.hand[side][kind] <= 0 || position.cells[to] != kEmptyCell) return false;
  if (could_never_move_from(kind, square_of(to), player_of(side))) return false;
  if (kind == kPawn && (position.pawns_in_column[side][padded_column(to)] != 0 ||
                        pawn_drop_mates(position, side, to))) {
    return false;
  }
  return !side_in_check ||
         !leaves_king_attacked(position, side, kNoPaddedSquare, to, piece_cell(side, kind));
}

}  // namespace

bool is_legal_move(Position& position, Side side, Move move, bool side_in_check) {
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  if (is_drop(move)) return is_legal_drop(position, side, drop_kind_of(move), to, side_in_check);
  return is_legal_board_move(position, side, kPaddedSquare[origin_of(move)], to, side_in_check);
}

}  // namespace m_shougi_ai::fast_engine
