// A position as a game host holds it: the library's board and hand, the side
// to move and the number of the move about to be played (1 for the first).
#pragma once

#include <array>

#include "position/position.h"

namespace m_shougi_ai {

struct GamePosition {
  std::array<Cell, kBoardCells> board{};
  std::array<Cell, kHandSlots> hand{};
  int side_to_move = kPlayer1;
  int move_number = 1;

  bool operator==(const GamePosition&) const = default;
};

// The usual starting position: side 1 to move, move 1, empty hands.
GamePosition start_position();

// Why the rules cannot play a game on from a position. The library counts a
// missing king as attacked, so a side to move without a king has no legal
// move, and a side not to move that is in check could lose its king.
enum class PositionFault {
  kNone,
  kSideToMoveHasNoKing,
  kOtherSideHasNoKing,
  kOtherSideInCheck,
};

PositionFault position_fault(const GamePosition& position);

}  // namespace m_shougi_ai
