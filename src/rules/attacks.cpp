// Attack detection: whether a king is attacked and how many pieces reach a square.
// Attacks are pseudo-legal: an attacker counts even when it is pinned.
#include "rules/rules.h"

namespace m_shougi_ai {

int find_king(const Cell* board, int player) {
  const Cell king = piece_for(kKing, player);
  for (int square = 0; square < kBoardCells; ++square) {
    if (board[square] == king) return square;
  }
  return kNoSquare;
}

std::int32_t check_king_safety(const Cell* board, int player) {
  const int attacker = opponent_of(player);
  const int king_square = find_king(board, player);
  if (king_square == kNoSquare) return 1;  // a missing king counts as attacked
  for (int square = 0; square < kBoardCells; ++square) {
    if (belongs_to(board[square], attacker) &&
        calc_can_move(board, square, king_square, attacker)) {
      return 1;
    }
  }
  return 0;
}

std::int32_t count_attacks(const Cell* board, int square, int player) {
  std::int32_t attackers = 0;
  for (int origin = 0; origin < kBoardCells; ++origin) {
    if (belongs_to(board[origin], player) && calc_can_move(board, origin, square, player)) {
      ++attackers;
    }
  }
  return attackers;
}

}  // namespace m_shougi_ai
