// The five exported entry points. Each checks that its arguments lie inside
// the calling contract, so that no value a host passes can make the engine
// read outside the arrays, and forwards to the engine's own operation.
#include "shougi_ai.h"

#include "rules/rules.h"
#include "search/search.h"

namespace {

namespace engine = m_shougi_ai;

bool is_drop_kind(std::int32_t kind) {
  return kind >= engine::kFirstHandKind && kind <= engine::kLastHandKind;
}

}  // namespace

extern "C" {

SHOUGI_AI_API int32_t SHOUGI_AI_CALL get_best_move(const int32_t* board, const int32_t* hand,
                                                   int32_t player, int32_t move_number,
                                                   int32_t depth) {
  if (board == nullptr || hand == nullptr || !engine::is_valid_side(player)) return 0;
  return engine::get_best_move(board, hand, player, move_number, depth);
}

SHOUGI_AI_API int32_t SHOUGI_AI_CALL get_legal_moves(const int32_t* board, int32_t from_sq,
                                                     int32_t to_sq, int32_t player) {
  if (board == nullptr || !engine::is_valid_side(player) || !engine::is_on_board(from_sq) ||
      !engine::is_on_board(to_sq)) {
    return 0;
  }
  // Only a piece of the side can make a move: an empty origin moves nothing.
  if (!engine::belongs_to(board[from_sq], player)) return 0;
  return engine::get_legal_moves(board, from_sq, to_sq, player);
}

SHOUGI_AI_API int32_t SHOUGI_AI_CALL check_king_safety(const int32_t* board, int32_t player) {
  if (board == nullptr || !engine::is_valid_side(player)) return 0;
  return engine::check_king_safety(board, player);
}

SHOUGI_AI_API int32_t SHOUGI_AI_CALL calc_can_drop(const int32_t* board, int32_t to_sq,
                                                   int32_t player, int32_t kind) {
  if (board == nullptr || !engine::is_valid_side(player) || !engine::is_on_board(to_sq) ||
      !is_drop_kind(kind)) {
    return 0;
  }
  return engine::calc_can_drop(board, to_sq, player, kind);
}

SHOUGI_AI_API int32_t SHOUGI_AI_CALL check_win_status(const int32_t* board, int32_t player,
                                                      const int32_t* hand) {
  if (board == nullptr || hand == nullptr || !engine::is_valid_side(player)) return 0;
  return engine::check_win_status(board, player, hand);
}

}  // extern "C"
