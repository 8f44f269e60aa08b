// Move application: the successor position of a move, with captures going to
// the mover's hand and compulsory promotion by destination row.
#include <algorithm>

#include "rules/rules.h"

namespace m_shougi_ai {

void make_move(const Cell* board, const Cell* hand, int from_sq, int to_sq, int drop_kind,
               int player, Cell* new_board, Cell* new_hand) {
  std::copy(board, board + kBoardCells, new_board);
  std::copy(hand, hand + kHandSlots, new_hand);

  // The captured piece goes to the mover's hand whatever its sign; a king goes nowhere.
  if (board[to_sq] != kEmpty) {
    const std::int64_t captured = unpromoted_kind(piece_kind(board[to_sq]));
    if (is_hand_kind(captured)) {
      Cell& count = new_hand[hand_slot(player, static_cast<int>(captured))];
      count = wrapping_add(count, 1);
    }
  }

  if (from_sq == kNoSquare) {
    Cell& count = new_hand[hand_slot(player, drop_kind)];
    count = wrapping_add(count, -1);
    new_board[to_sq] = piece_for(drop_kind, player);
    return;
  }

  std::int64_t kind = piece_kind(board[from_sq]);
  if (move_promotes(kind, to_sq, player)) kind = promoted_kind(kind);
  new_board[to_sq] = piece_for(kind, player);
  new_board[from_sq] = kEmpty;  // after placing: a move onto its own square empties it
}

}  // namespace m_shougi_ai
