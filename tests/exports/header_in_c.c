/* A C host: the public header compiles as C, and the shared library, linked
 * the ordinary way, gives every answer of the shared answer table. Exits
 * non-zero on a wrong answer or a changed input. */
#include <stdio.h>

#include "answer_table.h"
#include "shougi_ai.h"

int main(void) {
  const answer_entry_points entry_points = {get_best_move, get_legal_moves, check_king_safety,
                                            calc_can_drop, check_win_status};
  int failed = 0;
  int i;
  for (i = 0; i < answer_case_count; ++i) {
    const answer_case *c = &answer_cases[i];
    int inputs_untouched = 0;
    const int32_t answer = answer_call(&entry_points, c, &inputs_untouched);
    if (answer != c->expected || !inputs_untouched) {
      printf("case %d: %s on %s answers %ld (expected %ld)%s\n", i,
             answer_entry_point_name(c->entry_point), c->position->name, (long)answer,
             (long)c->expected, inputs_untouched ? "" : ", inputs changed");
      ++failed;
    }
  }
  printf("%d passed, %d failed\n", answer_case_count - failed, failed);
  return failed == 0 ? 0 : 1;
}
