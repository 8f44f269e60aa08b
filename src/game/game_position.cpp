#include "game/game_position.h"

namespace m_shougi_ai {

GamePosition start_position() {
  static constexpr Cell kHomeRank[kBoardWidth] = {kLance, kKnight, kSilver, kGold, kKing,
                                                  kGold,  kSilver, kKnight, kLance};
  GamePosition position;
  for (int column = 0; column < kBoardWidth; ++column) {
    position.board[square_at(0, column)] = -kHomeRank[column];
    position.board[square_at(2, column)] = -kPawn;
    position.board[square_at(6, column)] = kPawn;
    position.board[square_at(8, column)] = kHomeRank[column];
  }
  position.board[square_at(1, 1)] = -kRook;
  position.board[square_at(1, 7)] = -kBishop;
  position.board[square_at(7, 1)] = kBishop;
  position.board[square_at(7, 7)] = kRook;
  return position;
}

}  // namespace m_shougi_ai
