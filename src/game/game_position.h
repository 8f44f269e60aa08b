// A position as a game host holds it: the library's board and hand, the side
// to move and the number of the move about to be played (1 for the first).
#pragma once

#include <array>

#include "position/position.h"

namespace m_shougi_ai {

struct GamePosition {
  std::array<Cell, kBoardCells> board{};
  std::array<Cell, kHandSlots> hand{};
  int side_to_move = kSide1;
  int move_number = 1;

  bool operator==(const GamePosition&) const = default;
};

// The usual starting position: side 1 to move, move 1, empty hands.
GamePosition start_position();

}  // namespace m_shougi_ai
