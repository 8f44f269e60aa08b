// The five exported entry points. Each checks that its arguments lie inside
// the calling contract, so that no value a host passes can make the engine
// read outside the arrays, and forwards to the engine's own operation.
#include "shougi_ai.h"

#include "move_choice/best_move.h"
#include "rules/rules.h"

namespace {

bool is_drop_kind(std::int32_t kind) {
  return kind >= m_shougi_ai::kFirstHandKind && kind <= m_shougi_ai::kLastHandKind;
}

}  // namespace

extern "C" {

SHOUGI_AI_API int32_t SHOUGI_AI_CALL get_best_move(const int32_t* board, const int32_t* hand,
                                                   int32_t player, int32_t move_number,
                                                   int32_t depth) {
  if (board == nullptr || hand == nullptr || !m_shougi_ai::is_valid_player(player)) return 0;
  return m_shougi_ai::get_best_move(board, hand, player, move_number, depth);
}

SHOUGI_AI_API int32_t SHOUGI_AI_CALL get_legal_moves(const int32_t* board, int32_t from_sq,
                                                     int32_t to_sq, int32_t player) {
  if (board == nullptr || !m_shougi_ai::is_valid_player(player) ||
      !m_shougi_ai::is_on_board(from_sq) || !m_shougi_ai::is_on_board(to_sq)) {
    return 0;
  }
  // Only a piece of the side can make a move: an empty origin moves nothing.
  if (!m_shougi_ai::belongs_to(board[from_sq], player)) return 0;
  return m_shougi_ai::get_legal_moves(board, from_sq, to_sq, player);
}

SHOUGI_AI_API int32_t SHOUGI_AI_CALL check_king_safety(const int32_t* board, int32_t player) {
  if (board == nullptr || !m_shougi_ai::is_valid_player(player)) return 0;
  return m_shougi_ai::check_king_safety(board, player);
}

SHOUGI_AI_API int32_t SHOUGI_AI_CALL calc_can_drop(const int32_t* board, int32_t to_sq,
                                                   int32_t player, int32_t kind) {
  if (board == nullptr || !m_shougi_ai::is_valid_player(player) ||
      !m_shougi_ai::is_on_board(to_sq) || !is_drop_kind(kind)) {
    return 0;
  }
  return m_shougi_ai::calc_can_drop(board, to_sq, player, kind);
}

SHOUGI_AI_API int32_t SHOUGI_AI_CALL check_win_status(const int32_t* board, int32_t player,
                                                      const int32_t* hand) {
  if (board == nullptr || hand == nullptr || !m_shougi_ai::is_valid_player(player)) return 0;
  return m_shougi_ai::check_win_status(board, player, hand);
}

}  // extern "C"
