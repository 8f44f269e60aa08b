// Whether a move gives check, and whether a check can be answered on its
// landing square, both asked on the position before the move: a search
// skips a check so answered without ever playing it.
#pragma once

#include "fast_engine/moves/check_screen.h"
#include "fast_engine/position/attacks.h"
#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// Whether `side`'s move checks the opposing king. `line_end(square,
// direction)` gives the first occupied square from `square` that way, as the
// board stands before the move (the frontier passes line ends it keeps).
template <class LineEnd>
bool move_gives_check(const Position& position, Move move, Side side, LineEnd line_end) {
  const PaddedSquare king = position.king[other(side)];
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  const bool drop = is_drop(move);
  const PaddedSquare from = drop ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
  const CellCode placed = placed_by_move(position, move, side);

  // The piece on its destination reaches the king: a slide runs on through the emptied origin.
  const auto slide_end = [&](int direction) {
    const PaddedSquare end = line_end(to, direction);
    return end == from ? line_end(from, direction) : end;
  };
  if (landing_gives_check(placed, side, to, king, slide_end)) return true;
  if (drop) return false;

  // A slider of the mover behind the origin, on a line to the king that the
  // moved piece leaves.
  const int line = kLineDirection[king][from];
  if (line < 0) return false;
  if (line_end(from, opposite_direction(line)) != king) return false;
  const PaddedSquare behind = line_end(from, line);
  const CellCode slider = position.cells[behind];
  if (!is_piece_of(slider, side) ||
      !((kPieceMoves.slides[slider] >> opposite_direction(line)) & 1)) {
    return false;
  }
  const bool blocks =
      kLineDirection[king][to] == line && king_distance(king, to) < king_distance(king, behind);
  return !blocks;
}

// Whether, after `side`'s move, a piece of the other side can move onto the
// move's landing square. Only the origin empties: a line onto the landing
// square that ended there runs on. A captured piece stood on the landing
// square itself, which no line onto it passes.
inline bool enemy_reaches_landing(const Position& position, Move move, Side side) {
  const Side enemy = other(side);
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  const PaddedSquare from = is_drop(move) ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
  if (knight_attackers(position, to, enemy) != 0) return true;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    PaddedSquare end = first_occupied(position.lines, to, direction);
    if (end == from) end = first_occupied(position.lines, from, direction);
    const bool next_to = end == to + kDirections[direction];
    if (reaches_from(enemy, position.cells[end], direction, next_to)) return true;
  }
  return false;
}

}  // namespace m_shougi_ai::fast_engine
