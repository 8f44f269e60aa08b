/*
 * Builds the usual starting position and tells whether a given position can be played on from.
 * Cells are signed: positive pieces belong to side 1, negative ones to side 2.
 */
#include "game/game_position.h"

#include "rules/rules.h"

namespace m_shougi_ai {

GamePosition start_position() {
  static constexpr Cell kHomeRank[kBoardWidth] = {kLance, kKnight, kSilver, kGold, kKing,
                                                  kGold,  kSilver, kKnight, kLance};
  GamePosition position;
  for (int column = 0; column < kBoardWidth; ++column) {
    // The home rank reads the same from both ends, so one array serves both sides without
    // mirroring.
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

PositionFault position_fault(const GamePosition& position) {
  const int mover = position.side_to_move;
  const int other = opponent_of(mover);
  if (find_king(position.board.data(), mover) == kNoSquare) {
    return PositionFault::kSideToMoveHasNoKing;
  }
  // Both kings are looked for before the safety test, which counts a missing king as attacked and
  // would otherwise report a check.
  if (find_king(position.board.data(), other) == kNoSquare) {
    return PositionFault::kOtherSideHasNoKing;
  }
  if (check_king_safety(position.board.data(), other)) return PositionFault::kOtherSideInCheck;
  return PositionFault::kNone;
}

}  // namespace m_shougi_ai
