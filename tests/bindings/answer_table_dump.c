/* Writes the shared answer table (tests/exports/answer_table.c) as text, so
 * that hosts in other languages check the same cases without restating them.
 * One case per line, fields separated by single spaces:
 *   entry_point arg0 arg1 arg2 null_arrays expected board[81] hand[16] position name
 * null_arrays is 0, or 1 for a null board, 2 for a null hand, 3 for both;
 * the position's name (which may hold spaces) runs to the end of the line. */
#include <stdio.h>

#include "answer_table.h"

int main(void) {
  int i, cell;
  for (i = 0; i < answer_case_count; ++i) {
    const answer_case *c = &answer_cases[i];
    int32_t board[SHOUGI_AI_BOARD_CELLS], hand[SHOUGI_AI_HAND_SLOTS];
    answer_fill_position(c->position, board, hand);
    printf("%s %ld %ld %ld %d %ld", answer_entry_point_name(c->entry_point), (long)c->args[0],
           (long)c->args[1], (long)c->args[2], c->null_arrays, (long)c->expected);
    for (cell = 0; cell < SHOUGI_AI_BOARD_CELLS; ++cell) printf(" %ld", (long)board[cell]);
    for (cell = 0; cell < SHOUGI_AI_HAND_SLOTS; ++cell) printf(" %ld", (long)hand[cell]);
    printf(" %s\n", c->position->name);
  }
  return 0;
}
