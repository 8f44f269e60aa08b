/*
 * A host linked the way MSVC links: compiled for the *-windows-msvc target
 * and linked by lld-link against shougi_ai.lib alone, with no C runtime. It
 * loads only if the import library names each entry point as the DLL
 * exports it, for the DLL's machine. The exit code counts wrong answers.
 */
#include "shougi_ai.h"

/* Static, so that no runtime memset is needed to clear them. */
static int32_t board[SHOUGI_AI_BOARD_CELLS];
static int32_t hand[SHOUGI_AI_HAND_SLOTS];

int host_main(void) {
  int wrong = 0;
  board[76] = 8; /* side 1 king */
  board[4] = -8; /* side 2 king */
  wrong += get_best_move(board, hand, 1, 2, 1) != 766600;
  wrong += get_legal_moves(board, 76, 67, 1) != 1;
  wrong += check_king_safety(board, 1) != 0;
  wrong += calc_can_drop(board, 40, 1, 5) != 1;
  wrong += check_win_status(board, 1, hand) != 0;
  return wrong;
}
