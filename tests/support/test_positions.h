// Positions for the tests: a builder for sparse boards, the start position,
// random positions reached by play or scattered by hand, and the mirror image
// of a position with the sides swapped.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>

#include "position/position.h"

namespace m_shougi_ai::testing {

using Board = std::array<Cell, kBoardCells>;
using Hand = std::array<Cell, kHandSlots>;

struct Position {
  Board board{};
  Hand hand{};
  int side_to_move = kPlayer1;
};

// A board holding exactly the listed (square, cell) pairs.
Board board_with(std::initializer_list<std::pair<int, Cell>> pieces);

// The usual starting position, both hands empty.
Board start_board();

// Square s goes to 80 - s, every cell changes sign, hand slots 1..7 trade
// places with 9..15 (slots 0 and 8 stay), and the other side is to move.
Position mirrored(const Position& position);
int mirrored_square(int square);

// A position reached by up to `plies` random legal moves from the start
// (fewer when a side runs out of moves), with the side to move after them.
Position random_game_position(std::mt19937& rng, int plies);

// Kings for both sides plus a few random pieces (promoted ones included) and
// random hands; nothing guarantees that the side not to move is out of check.
Position random_sparse_position(std::mt19937& rng, int extra_pieces);

}  // namespace m_shougi_ai::testing
