// Legality of a drop from hand: an empty square, a piece that could move
// again from there, no second unpromoted pawn in a column, the dropper's king
// not left attacked, and no pawn drop that checkmates.
#include <algorithm>

#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

// A pawn dropped on to_sq (already placed on `after`) mates when it attacks
// the opponent's king and the opponent has no board move; drops are not
// counted as a defence.
bool pawn_drop_mates(const Cell* after, int to_sq, int player) {
  const int defender = opponent_of(player);
  const int king_square = find_king(after, defender);
  if (king_square == kNoSquare) return false;
  if (!calc_can_move(after, to_sq, king_square, player)) return false;
  return !has_legal_board_move(after, defender);
}

}  // namespace

// Only unpromoted pawns of the side count.
bool column_holds_own_pawn(const Cell* board, int column, int player) {
  for (int square = column; square < kBoardCells; square += kBoardWidth) {
    if ((player == kPlayer1 && board[square] == kPawn) ||
        (player == kPlayer2 && board[square] == -kPawn)) {
      return true;
    }
  }
  return false;
}

std::int32_t calc_can_drop(const Cell* board, int to_sq, int player, int kind) {
  if (board[to_sq] != kEmpty) return 0;
  if (could_never_move_from(kind, to_sq, player)) return 0;
  if (kind == kPawn && column_holds_own_pawn(board, column_of(to_sq), player)) return 0;

  Cell after[kBoardCells];
  std::copy(board, board + kBoardCells, after);
  after[to_sq] = piece_for(kind, player);
  if (check_king_safety(after, player)) return 0;
  if (kind == kPawn && pawn_drop_mates(after, to_sq, player)) return 0;
  return 1;
}

}  // namespace m_shougi_ai
