// The root of the straightforward search: every legal move is searched with a
// window that narrows as moves are scored, and the first move with the
// strictly best score is chosen. The root skips no checking move and never
// cuts off.
#include <algorithm>

#include "position/move_code.h"
#include "rules/rules.h"
#include "search/search.h"
#include "search/search_internal.h"

namespace m_shougi_ai {

RootResult straightforward_search_root(const Cell* board, const Cell* hand, int player, int depth,
                                       SearchContext& context) {
  depth = std::max(depth, 1);
  RootResult result;
  MoveList moves;
  generate_all_legal_moves(board, hand, player, moves);
  if (moves.move_count == 0) {
    result.move_code = kNoLegalMoveCode;
    return result;
  }

  const bool maximising = player == kPlayer1;
  const int next_side = opponent_of(player);
  std::int32_t best = maximising ? -kInfiniteScore : kInfiniteScore;
  std::int32_t alpha = -kInfiniteScore;
  std::int32_t beta = kInfiniteScore;
  int chosen = -1;
  Cell child_board[kBoardCells];
  Cell child_hand[kHandSlots];
  for (int i = 0; i < moves.move_count && !context.stopped; ++i) {
    make_move(board, hand, moves.from_list[i], moves.to_list[i], moves.drop_list[i], player,
              child_board, child_hand);
    const std::int32_t score =
        alpha_beta_in_context(child_board, child_hand, depth - 1, alpha, beta, next_side, &context);
    if (maximising ? score > best : score < best) {
      best = score;
      chosen = i;
    }
    if (maximising)
      alpha = std::max(alpha, score);
    else
      beta = std::min(beta, score);
  }

  result.score = best;
  if (chosen < 0) {
    result.move_code = kNothingBeatBoundCode;
    return result;
  }
  result.move_code =
      encode_move(moves.from_list[chosen], moves.to_list[chosen], moves.drop_list[chosen]);
  result.principal_variation[0] = result.move_code;
  result.principal_variation_length = 1;
  return result;
}

}  // namespace m_shougi_ai
