// Checkmate detection: a side in check with no legal board move and no legal
// drop has lost. There is no stalemate: a side not in check has not lost.
#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

bool has_drop_escape(const Cell* board, int player, const Cell* hand) {
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    if (hand[hand_slot(player, kind)] < 1) continue;
    for (int to = 0; to < kBoardCells; ++to) {
      if (board[to] == kEmpty && calc_can_drop(board, to, player, kind)) return true;
    }
  }
  return false;
}

}  // namespace

std::int32_t check_win_status(const Cell* board, int player, const Cell* hand) {
  if (!check_king_safety(board, player)) return 0;
  if (has_legal_board_move(board, player)) return 0;
  if (has_drop_escape(board, player, hand)) return 0;
  return player == kPlayer1 ? 2 : 1;
}

}  // namespace m_shougi_ai
