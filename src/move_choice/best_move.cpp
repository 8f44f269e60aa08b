// get_best_move and the choice between the two searches, which compute the
// same values: the fast engine for the positions it models, the
// straightforward search for the rest.
#include "move_choice/best_move.h"

#include <algorithm>

#include "fast_engine/fast_search.h"
#include "rules/rules.h"
#include "search/search.h"
#include "search_common/deepening_schedule.h"

namespace m_shougi_ai {
namespace {

constexpr int kOpeningFrom = 61;
constexpr int kOpeningTo = 52;
static_assert(encode_move(kOpeningFrom, kOpeningTo, 0) == kOpeningMoveCode);

// The straightforward root has no iterations of its own: a caller that
// listens for completed depths gets them from one search per depth of the
// context's schedule.
RootResult deepen_straightforward_search(const Cell* board, const Cell* hand, int player, int depth,
                                         SearchContext& context) {
  RootResult result;
  for (int iteration = next_iteration(0, depth, context.every_depth_through.value_or(depth));
       iteration <= depth && !context.stopped;
       iteration = next_iteration(iteration, depth, context.every_depth_through.value_or(depth))) {
    result = straightforward_search_root(board, hand, player, iteration, context);
    if (context.stopped || result.move_code == kNoLegalMoveCode) break;
    context.depth_listener->depth_completed(iteration, result, context.nodes);
  }
  return result;
}

}  // namespace

bool opening_move_applies(const Cell* board, int player, int move_number) {
  return move_number == 1 && belongs_to(board[kOpeningFrom], player) &&
         get_legal_moves(board, kOpeningFrom, kOpeningTo, player);
}

RootResult search_root(const Cell* board, const Cell* hand, int player, int depth,
                       SearchContext& context, fast_engine::TranspositionTable* table,
                       fast_engine::RootSplit* split) {
  depth = std::clamp(depth, 1, kMaxSearchDepth);
  if (fast_engine::supports_position(board, hand, player)) {
    if (table != nullptr && split != nullptr) {
      return fast_engine::fast_search_root(board, hand, player, depth, context, *table, *split);
    }
    if (table != nullptr) {
      return fast_engine::fast_search_root(board, hand, player, depth, context, *table);
    }
    return fast_engine::fast_search_root(board, hand, player, depth, context);
  }
  if (context.depth_listener != nullptr) {
    return deepen_straightforward_search(board, hand, player, depth, context);
  }
  return straightforward_search_root(board, hand, player, depth, context);
}

std::int32_t get_best_move(const Cell* board, const Cell* hand, int player, int move_number,
                           int depth) {
  if (opening_move_applies(board, player, move_number)) return kOpeningMoveCode;
  SearchContext context;
  return search_root(board, hand, player, depth, context).move_code;
}

}  // namespace m_shougi_ai
