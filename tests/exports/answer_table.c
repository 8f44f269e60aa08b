/* The positions and answers of answer_table.h, and the code that puts a
 * table case to a set of entry points. */
#include "answer_table.h"

#include <limits.h>
#include <stddef.h>
#include <string.h>

static const int32_t start_board[SHOUGI_AI_BOARD_CELLS] = {
    -2, -3, -4, -5, -8, -5, -4, -3, -2, 0, -7, 0, 0, 0, 0, 0, -6, 0, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, 0,  0,  0,  0, 0,  0, 0, 0, 0, 0, 0,  0, 0,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0,  0, 1, 1, 1, 1, 1,  1, 1,  1,  1,
    0,  6,  0,  0,  0,  0,  0,  7,  0,  2, 3,  4, 5, 8, 5, 4, 3,  2,
};

/* Hand slot of a side's kind: (side - 1) * 8 + kind. */
#define SIDE1_GOLD_SLOT 5
#define SIDE2_GOLD_SLOT 13

static const answer_position start = {"start", 1, {{0, 0}}, {0}};
static const answer_position empty = {"empty board", 0, {{0, 0}}, {0}};
static const answer_position two_kings = {"two kings", 0, {{76, 8}, {4, -8}}, {0}};

/* Side 1's gold on 67 shields its king on 76 from side 2's rook on 4. */
static const answer_position pinned_gold = {
    "pinned gold", 0, {{76, 8}, {67, 5}, {4, -7}, {0, -8}}, {0}};

/* Side 2's king on 4 in check from an unprotected gold: it takes the gold. */
static const answer_position loose_gold_check = {
    "loose gold check", 0, {{4, -8}, {13, 5}, {76, 8}}, {0}};

/* The same gold protected by the pawn behind it: checkmate. */
static const answer_position side2_mated = {
    "side 2 mated", 0, {{4, -8}, {13, 5}, {22, 1}, {76, 8}}, {0}};
static const answer_position side1_mated = {
    "side 1 mated", 0, {{76, 8}, {67, -5}, {58, -1}, {4, -8}}, {0}};

/* A side 1 pawn dropped on 13 checks the king on 4; with its own lances on
 * 3 and 5 the king has nowhere to go and the gold on 22 guards 13. */
static const answer_position pawn_drop_would_mate = {
    "pawn drop would mate", 0, {{4, -8}, {3, -2}, {5, -2}, {22, 5}, {76, 8}}, {0}};
/* Without the lance on 5 the king escapes there. */
static const answer_position pawn_drop_checks_only = {
    "pawn drop checks only", 0, {{4, -8}, {3, -2}, {22, 5}, {76, 8}}, {0}};

/* Mates in one: a gold or pawn step, or a gold drop, onto the square in
 * front of the opponent's king. */
static const answer_position side1_mate_in_one = {
    "side 1 mate in one", 0, {{4, -8}, {21, 5}, {22, 1}, {76, 8}}, {0}};
static const answer_position side2_mate_in_one = {
    "side 2 mate in one", 0, {{76, 8}, {59, -5}, {58, -1}, {4, -8}}, {0}};
static const answer_position side1_drop_mate = {
    "side 1 gold drop mates", 0, {{4, -8}, {22, 1}, {76, 8}}, {[SIDE1_GOLD_SLOT] = 1}};
static const answer_position side2_drop_mate = {
    "side 2 gold drop mates", 0, {{76, 8}, {58, -1}, {4, -8}}, {[SIDE2_GOLD_SLOT] = 1}};

#define BEST(position, player, move_number, depth, expected) \
  { ENTRY_GET_BEST_MOVE, &(position), {(player), (move_number), (depth)}, PASS_ARRAYS, (expected) }
#define LEGAL(position, from, to, player, expected) \
  { ENTRY_GET_LEGAL_MOVES, &(position), {(from), (to), (player)}, PASS_ARRAYS, (expected) }
#define KING_ATTACKED(position, player, expected) \
  { ENTRY_CHECK_KING_SAFETY, &(position), {(player)}, PASS_ARRAYS, (expected) }
#define DROP(position, to, player, kind, expected) \
  { ENTRY_CALC_CAN_DROP, &(position), {(to), (player), (kind)}, PASS_ARRAYS, (expected) }
#define WINNER(position, player, expected) \
  { ENTRY_CHECK_WIN_STATUS, &(position), {(player)}, PASS_ARRAYS, (expected) }

const answer_case answer_cases[] = {
    /* Move choice. */
    BEST(start, 1, 1, 1, 615200),
    BEST(start, 1, 2, 1, 564700),
    BEST(start, 2, 2, 1, 243300),
    BEST(two_kings, 1, 2, 1, 766600),
    BEST(two_kings, 2, 2, 1, 40300),
    BEST(side1_mate_in_one, 1, 3, 1, 211300),
    BEST(side1_mate_in_one, 1, 3, 0, 211300), /* depth below 1 searches 1 */
    BEST(side2_mate_in_one, 2, 3, 1, 586700),
    BEST(side1_drop_mate, 1, 3, 1, -11305),
    BEST(side2_drop_mate, 2, 3, 1, -16705),
    BEST(side2_mated, 2, 3, 1, 0), /* no legal move */

    /* Board-move legality. */
    LEGAL(start, 61, 52, 1, 1),
    LEGAL(start, 70, 52, 1, 0), /* the rook is blocked by its own pawn */
    LEGAL(start, 19, 28, 2, 1),
    LEGAL(start, 19, 28, 1, 0), /* not side 1's piece */
    LEGAL(pinned_gold, 67, 58, 1, 1),
    LEGAL(pinned_gold, 67, 66, 1, 0), /* would expose the king */

    /* King attacked or absent. */
    KING_ATTACKED(start, 1, 0),
    KING_ATTACKED(start, 2, 0),
    KING_ATTACKED(pinned_gold, 1, 0),
    KING_ATTACKED(loose_gold_check, 2, 1),
    KING_ATTACKED(loose_gold_check, 1, 0),
    KING_ATTACKED(empty, 1, 1),
    KING_ATTACKED(empty, 2, 1),

    /* Drops. */
    DROP(pawn_drop_would_mate, 13, 1, 1, 0),
    DROP(pawn_drop_would_mate, 13, 1, 5, 1), /* only pawns may not mate */
    DROP(pawn_drop_checks_only, 13, 1, 1, 1),
    DROP(start, 40, 1, 1, 0), /* a second pawn in the column */
    DROP(start, 40, 1, 5, 1),
    DROP(start, 4, 1, 5, 0),      /* occupied */
    DROP(two_kings, 2, 1, 1, 0),  /* a pawn on the far row could never move */
    DROP(two_kings, 11, 1, 3, 0), /* nor a knight on the row before it */
    DROP(two_kings, 20, 1, 3, 1),
    DROP(two_kings, 65, 2, 3, 0),
    DROP(two_kings, 56, 2, 3, 1),

    /* Checkmate. */
    WINNER(side2_mated, 2, 1),
    WINNER(side2_mated, 1, 0),
    WINNER(side1_mated, 1, 2),
    WINNER(loose_gold_check, 2, 0),
    WINNER(start, 1, 0),

    /* Arguments outside the contract answer 0 where the same call with
     * good arguments would not. */
    BEST(start, 0, 1, 1, 0),
    BEST(start, 3, 1, 1, 0),
    BEST(start, INT_MIN, 1, 1, 0),
    {ENTRY_GET_BEST_MOVE, &start, {1, 1, 1}, NULL_BOARD, 0},
    {ENTRY_GET_BEST_MOVE, &start, {1, 1, 1}, NULL_HAND, 0},
    LEGAL(start, 61, 52, 0, 0),
    LEGAL(start, 61, 52, 3, 0),
    LEGAL(start, 61, 52, INT_MIN, 0),
    LEGAL(start, -1, 52, 1, 0),
    LEGAL(start, 81, 52, 1, 0),
    LEGAL(start, 61, -1, 1, 0),
    LEGAL(start, 61, 81, 1, 0),
    {ENTRY_GET_LEGAL_MOVES, &start, {61, 52, 1}, NULL_BOARD, 0},
    KING_ATTACKED(empty, 0, 0),
    KING_ATTACKED(empty, 3, 0),
    KING_ATTACKED(empty, INT_MIN, 0),
    {ENTRY_CHECK_KING_SAFETY, &empty, {1}, NULL_BOARD, 0},
    DROP(start, 40, 1, 0, 0),
    DROP(start, 40, 1, 8, 0),
    DROP(start, 40, 1, INT_MIN, 0),
    DROP(start, 40, 0, 5, 0),
    DROP(start, 40, 3, 5, 0),
    DROP(start, 40, INT_MIN, 5, 0),
    DROP(start, -1, 1, 5, 0),
    DROP(start, 81, 1, 5, 0),
    {ENTRY_CALC_CAN_DROP, &start, {40, 1, 5}, NULL_BOARD, 0},
    WINNER(side2_mated, 0, 0),
    WINNER(side2_mated, 3, 0),
    WINNER(side2_mated, INT_MIN, 0),
    {ENTRY_CHECK_WIN_STATUS, &side2_mated, {2}, NULL_BOARD, 0},
    {ENTRY_CHECK_WIN_STATUS, &side2_mated, {2}, NULL_HAND, 0},
};

const int answer_case_count = (int)(sizeof answer_cases / sizeof answer_cases[0]);

const char *answer_entry_point_name(answer_entry_point entry_point) {
  switch (entry_point) {
    case ENTRY_GET_BEST_MOVE: return "get_best_move";
    case ENTRY_GET_LEGAL_MOVES: return "get_legal_moves";
    case ENTRY_CHECK_KING_SAFETY: return "check_king_safety";
    case ENTRY_CALC_CAN_DROP: return "calc_can_drop";
    case ENTRY_CHECK_WIN_STATUS: return "check_win_status";
  }
  return "?";
}

void answer_fill_position(const answer_position *position, int32_t board[SHOUGI_AI_BOARD_CELLS],
                          int32_t hand[SHOUGI_AI_HAND_SLOTS]) {
  int i;
  if (position->on_start_position) {
    memcpy(board, start_board, sizeof start_board);
  } else {
    memset(board, 0, SHOUGI_AI_BOARD_CELLS * sizeof board[0]);
  }
  for (i = 0; i < ANSWER_MAX_PIECES && position->pieces[i].cell != 0; ++i) {
    board[position->pieces[i].square] = position->pieces[i].cell;
  }
  memcpy(hand, position->hand, SHOUGI_AI_HAND_SLOTS * sizeof hand[0]);
}

int32_t answer_call(const answer_entry_points *entry_points, const answer_case *c,
                    int *inputs_untouched) {
  int32_t board[SHOUGI_AI_BOARD_CELLS], hand[SHOUGI_AI_HAND_SLOTS];
  int32_t board_before[SHOUGI_AI_BOARD_CELLS], hand_before[SHOUGI_AI_HAND_SLOTS];
  const int32_t *board_arg = (c->null_arrays & NULL_BOARD) ? NULL : board;
  const int32_t *hand_arg = (c->null_arrays & NULL_HAND) ? NULL : hand;
  const int32_t *a = c->args;
  int32_t answer = 0;

  answer_fill_position(c->position, board, hand);
  memcpy(board_before, board, sizeof board);
  memcpy(hand_before, hand, sizeof hand);

  switch (c->entry_point) {
    case ENTRY_GET_BEST_MOVE:
      answer = entry_points->get_best_move(board_arg, hand_arg, a[0], a[1], a[2]);
      break;
    case ENTRY_GET_LEGAL_MOVES:
      answer = entry_points->get_legal_moves(board_arg, a[0], a[1], a[2]);
      break;
    case ENTRY_CHECK_KING_SAFETY: answer = entry_points->check_king_safety(board_arg, a[0]); break;
    case ENTRY_CALC_CAN_DROP:
      answer = entry_points->calc_can_drop(board_arg, a[0], a[1], a[2]);
      break;
    case ENTRY_CHECK_WIN_STATUS:
      answer = entry_points->check_win_status(board_arg, a[0], hand_arg);
      break;
  }
  *inputs_untouched =
      memcmp(board, board_before, sizeof board) == 0 && memcmp(hand, hand_before, sizeof hand) == 0;
  return answer;
}
