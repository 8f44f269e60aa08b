/* A C host: the public header compiles as C and the shared library links and
 * answers through it. Exits non-zero on a wrong answer. */
#include <stdio.h>

#include "shougi_ai.h"

static int32_t start_board[SHOUGI_AI_BOARD_CELLS] = {
    -2, -3, -4, -5, -8, -5, -4, -3, -2,
    0,  -7, 0,  0,  0,  0,  0,  -6, 0,
    -1, -1, -1, -1, -1, -1, -1, -1, -1,
    0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  0,
    1,  1,  1,  1,  1,  1,  1,  1,  1,
    0,  6,  0,  0,  0,  0,  0,  7,  0,
    2,  3,  4,  5,  8,  5,  4,  3,  2,
};

int main(void) {
  int32_t hand[SHOUGI_AI_HAND_SLOTS] = {0};
  int failures = 0;
  failures += get_legal_moves(start_board, 61, 52, 1) != 1;
  failures += get_legal_moves(start_board, 70, 52, 1) != 0;
  failures += check_king_safety(start_board, 2) != 0;
  failures += calc_can_drop(start_board, 40, 1, 5) != 1;
  failures += check_win_status(start_board, 1, hand) != 0;
  failures += get_best_move(start_board, hand, 1, 1, 1) != 615200;
  failures += get_best_move(start_board, hand, 2, 2, 1) != 243300;
  if (failures != 0) printf("%d wrong answers through the C header\n", failures);
  return failures == 0 ? 0 : 1;
}
