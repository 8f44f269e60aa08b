// Legality of one board move: the movement test, then the mover's king must
// not be attacked once the piece has moved (promotion and hands play no part).
#include <algorithm>

#include "rules/rules.h"

namespace m_shougi_ai {

std::int32_t get_legal_moves(const Cell* board, int from_sq, int to_sq, int player) {
  if (!calc_can_move(board, from_sq, to_sq, player)) return 0;
  Cell after[kBoardCells];
  std::copy(board, board + kBoardCells, after);
  after[to_sq] = after[from_sq];
  after[from_sq] = kEmpty;
  return check_king_safety(after, player) ? 0 : 1;
}

bool has_legal_board_move(const Cell* board, int player) {
  for (int from = 0; from < kBoardCells; ++from) {
    if (!belongs_to(board[from], player)) continue;
    for (int to = 0; to < kBoardCells; ++to) {
      if (to != from && get_legal_moves(board, from, to, player)) return true;
    }
  }
  return false;
}

}  // namespace m_shougi_ai
