/*
 * One table of positions and the answers the five entry points must give,
 * shared by the Linux tests (which call the entry points directly) and the
 * Windows host test (which calls them in the DLL through GetProcAddress).
 * Plain C, so that a C host program can use it as it is.
 */
#ifndef SHOUGI_AI_ANSWER_TABLE_H
#define SHOUGI_AI_ANSWER_TABLE_H

#include <stdint.h>

#include "shougi_ai.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { ANSWER_MAX_PIECES = 8 };

typedef struct {
  int32_t square;
  int32_t cell; /* 0 ends the list */
} answer_piece;

/* The listed pieces on an empty board, or on the usual starting position
 * when on_start_position is set; and the hand. */
typedef struct {
  const char *name;
  int on_start_position;
  answer_piece pieces[ANSWER_MAX_PIECES];
  int32_t hand[SHOUGI_AI_HAND_SLOTS];
} answer_position;

typedef enum {
  ENTRY_GET_BEST_MOVE,
  ENTRY_GET_LEGAL_MOVES,
  ENTRY_CHECK_KING_SAFETY,
  ENTRY_CALC_CAN_DROP,
  ENTRY_CHECK_WIN_STATUS
} answer_entry_point;

/* Which array arguments a case replaces by a null pointer. */
enum { PASS_ARRAYS = 0, NULL_BOARD = 1, NULL_HAND = 2 };

typedef struct {
  answer_entry_point entry_point;
  const answer_position *position;
  /* The integer arguments in the entry point's own order:
   *   get_best_move      player, move_number, depth
   *   get_legal_moves    from_sq, to_sq, player
   *   check_king_safety  player
   *   calc_can_drop      to_sq, player, kind
   *   check_win_status   player                                     */
  int32_t args[3];
  int null_arrays;
  int32_t expected;
} answer_case;

extern const answer_case answer_cases[];
extern const int answer_case_count;

/* The five entry points as a host reaches them: through cdecl pointers. */
typedef int32_t(SHOUGI_AI_CALL *get_best_move_fn)(const int32_t *, const int32_t *, int32_t,
                                                  int32_t, int32_t);
typedef int32_t(SHOUGI_AI_CALL *get_legal_moves_fn)(const int32_t *, int32_t, int32_t, int32_t);
typedef int32_t(SHOUGI_AI_CALL *check_king_safety_fn)(const int32_t *, int32_t);
typedef int32_t(SHOUGI_AI_CALL *calc_can_drop_fn)(const int32_t *, int32_t, int32_t, int32_t);
typedef int32_t(SHOUGI_AI_CALL *check_win_status_fn)(const int32_t *, int32_t, const int32_t *);

typedef struct {
  get_best_move_fn get_best_move;
  get_legal_moves_fn get_legal_moves;
  check_king_safety_fn check_king_safety;
  calc_can_drop_fn calc_can_drop;
  check_win_status_fn check_win_status;
} answer_entry_points;

const char *answer_entry_point_name(answer_entry_point entry_point);

void answer_fill_position(const answer_position *position, int32_t board[SHOUGI_AI_BOARD_CELLS],
                          int32_t hand[SHOUGI_AI_HAND_SLOTS]);

/* Calls the case's entry point on a fresh copy of its position and returns
 * the answer; *inputs_untouched becomes 0 when the call changed the board or
 * the hand it was given, 1 otherwise. */
int32_t answer_call(const answer_entry_points *entry_points, const answer_case *c,
                    int *inputs_untouched);

#ifdef __cplusplus
}
#endif

#endif /* SHOUGI_AI_ANSWER_TABLE_H */
