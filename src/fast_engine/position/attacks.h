// Which pieces can move onto a square, looked up from the square outward:
// the first piece met in each of the eight directions, and the two knight
// squares behind it. Attacks are pseudo-legal, as the rules have them: a
// pinned piece and the king count.
#pragma once

#include "fast_engine/board/piece_moves.h"
#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// A knight of `side` that reaches `target` stands on target + kKnightOrigins[side][i]:
// its jumps taken back.
inline constexpr BySide<std::array<int, 2>> kKnightOrigins = {
    {{{-kKnightJumps[kFirst][0], -kKnightJumps[kFirst][1]}},
     {{-kKnightJumps[kSecond][0], -kKnightJumps[kSecond][1]}}}};

// The cell met first from `target` in direction `direction` (a wall at the latest);
// `distance_one` tells whether it stands right next to the target.
inline CellCode first_cell_from(const Position& position, PaddedSquare target, int direction,
                                bool& distance_one) {
  const PaddedSquare square = first_occupied(position.lines, target, direction);
  distance_one = square == target + kDirections[direction];
  return position.cells[square];
}

inline bool reaches_from(Side side, CellCode cell, int direction, bool distance_one) {
  const auto& table =
      distance_one ? kPieceMoves.reaches_from_next[side] : kPieceMoves.reaches_from_afar[side];
  return (table[cell] >> direction) & 1;
}

inline int knight_attackers(const Position& position, PaddedSquare target, Side side) {
  const CellCode knight = piece_cell(side, kKnight);
  return (position.cells[target + kKnightOrigins[side][0]] == knight) +
         (position.cells[target + kKnightOrigins[side][1]] == knight);
}

// Whether any of `side`'s pieces can move onto `target`.
inline bool is_attacked(const Position& position, PaddedSquare target, Side side) {
  if (knight_attackers(position, target, side) != 0) return true;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    bool distance_one;
    const CellCode cell = first_cell_from(position, target, direction, distance_one);
    if (reaches_from(side, cell, direction, distance_one)) return true;
  }
  return false;
}

// The piece of `blocker_side` that alone stands between `king` and, further
// along `direction`, a slider of `slider_side` sliding back toward the king;
// kNoPaddedSquare if there is none. Moving that piece off the line opens it.
inline PaddedSquare lone_blocker(const Position& position, PaddedSquare king, int direction,
                                 Side blocker_side, Side slider_side) {
  const PaddedSquare near = first_occupied(position.lines, king, direction);
  if (!is_piece_of(position.cells[near], blocker_side)) return kNoPaddedSquare;
  const CellCode behind = position.cells[first_occupied(position.lines, near, direction)];
  const bool slides_back = is_piece_of(behind, slider_side) &&
                           ((kPieceMoves.slides[behind] >> opposite_direction(direction)) & 1);
  return slides_back ? near : kNoPaddedSquare;
}

inline bool in_check(const Position& position, Side side) {
  return is_attacked(position, position.king[side], other(side));
}

}  // namespace m_shougi_ai::fast_engine
