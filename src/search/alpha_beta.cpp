// The straightforward alpha-beta search: every node copies its position,
// generates its moves in list order and recurses. It defines the values that
// any faster search must reproduce exactly.
#include <algorithm>

#include "eval/evaluation.h"
#include "rules/rules.h"
#include "search/search.h"
#include "search/search_internal.h"

namespace m_shougi_ai {
namespace {

// A checking move whose landing square the checked side can move onto is
// not searched at inner nodes, however well the mover guards that square.
bool is_unsound_check(const Cell* after, int to_sq, int next_side) {
  return check_king_safety(after, next_side) && count_attacks(after, to_sq, next_side) >= 1;
}

}  // namespace

std::int32_t alpha_beta_in_context(const Cell* board, const Cell* hand, int depth,
                                   std::int32_t alpha, std::int32_t beta, int player,
                                   SearchContext* context) {
  if (context != nullptr && context->enter_node()) return 0;
  depth = std::max(depth, 0);
  Cell node_board[kBoardCells];
  Cell node_hand[kHandSlots];
  std::copy(board, board + kBoardCells, node_board);
  std::copy(hand, hand + kHandSlots, node_hand);

  // Checkmate is recognised before the depth test, so also at the leaves.
  if (check_win_status(node_board, player, node_hand) != 0) {
    return player == kPlayer1 ? -(kMateBase + depth) : kMateBase + depth;
  }
  if (depth == 0) return evaluate_board(node_board, node_hand);

  MoveList moves;
  generate_all_legal_moves(node_board, node_hand, player, moves);
  if (moves.move_count == 0) return evaluate_board(node_board, node_hand);

  const bool maximising = player == kPlayer1;
  const int next_side = opponent_of(player);
  std::int32_t best = maximising ? -kInfiniteScore : kInfiniteScore;
  Cell child_board[kBoardCells];
  Cell child_hand[kHandSlots];
  for (int i = 0; i < moves.move_count; ++i) {
    make_move(node_board, node_hand, moves.from_list[i], moves.to_list[i], moves.drop_list[i],
              player, child_board, child_hand);
    if (is_unsound_check(child_board, moves.to_list[i], next_side)) continue;
    const std::int32_t score =
        alpha_beta_in_context(child_board, child_hand, depth - 1, alpha, beta, next_side, context);
    if (maximising) {
      best = std::max(best, score);
      alpha = std::max(alpha, best);
    } else {
      best = std::min(best, score);
      beta = std::min(beta, best);
    }
    if (alpha >= beta) break;
  }
  return best;
}

std::int32_t alpha_beta(const Cell* board, const Cell* hand, int depth, std::int32_t alpha,
                        std::int32_t beta, int player) {
  return alpha_beta_in_context(board, hand, depth, alpha, beta, player, nullptr);
}

}  // namespace m_shougi_ai
