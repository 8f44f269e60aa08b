// get_best_move and the choice between the two searches, which compute the
// same values: the fast engine for the positions it models, the
// straightforward search for the rest.
#include "move_choice/best_move.h"

#include <algorithm>

#include "fast_engine/fast_search.h"
#include "rules/rules.h"
#include "search/search.h"

namespace m_shougi_ai {
namespace {

constexpr int kOpeningFrom = 61;
constexpr int kOpeningTo = 52;
static_assert(encode_move(kOpeningFrom, kOpeningTo, 0) == kOpeningMoveCode);

// The fixed first move is only answered where it is a legal move of the side.
bool opening_move_applies(const Cell* board, int player, int move_number) {
  return move_number == 1 && belongs_to(board[kOpeningFrom], player) &&
         get_legal_moves(board, kOpeningFrom, kOpeningTo, player);
}

}  // namespace

RootResult search_root(const Cell* board, const Cell* hand, int player, int depth,
                       SearchContext& context) {
  depth = std::clamp(depth, 1, kMaxSearchDepth);
  if (fast_engine::supports_position(board, hand, player)) {
    return fast_engine::search_root(board, hand, player, depth, context);
  }
  return reference_search_root(board, hand, player, depth, context);
}

std::int32_t get_best_move(const Cell* board, const Cell* hand, int player, int move_number,
                           int depth) {
  if (opening_move_applies(board, player, move_number)) return kOpeningMoveCode;
  SearchContext context;
  return search_root(board, hand, player, depth, context).move_code;
}

}  // namespace m_shougi_ai
