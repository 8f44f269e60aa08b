/* A stand-in for a faulty build of the library: get_best_move answers 0
 * ("no legal move") for every position, so that a benchmark setting it side
 * by side with a real build must report the different moves. */
#include "shougi_ai.h"

int32_t get_best_move(const int32_t *board, const int32_t *hand, int32_t player,
                      int32_t move_number, int32_t depth) {
  (void)board;
  (void)hand;
  (void)player;
  (void)move_number;
  (void)depth;
  return 0;
}
