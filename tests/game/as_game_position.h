// The test positions (tests/support) as a game host holds them.
#pragma once

#include "game/game_position.h"
#include "support/test_positions.h"

namespace m_shougi_ai::testing {

inline GamePosition as_game_position(const Position& position, int move_number = 1) {
  GamePosition game;
  game.board = position.board;
  game.hand = position.hand;
  game.side_to_move = position.side_to_move;
  game.move_number = move_number;
  return game;
}

}  // namespace m_shougi_ai::testing
