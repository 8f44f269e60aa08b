/*
 * shougi_ai: a stateless shogi rules and move-choice library.
 *
 * Every call receives the whole position and only reads it:
 *
 *   board  81 signed 32-bit cells, square = row * 9 + column, row 0 at the top.
 *          0 is empty; a positive value is a piece of side 1, a negative value
 *          a piece of side 2; the absolute value is the piece kind:
 *          1 pawn, 2 lance, 3 knight, 4 silver, 5 gold, 6 bishop, 7 rook,
 *          8 king, 11..14 promoted pawn/lance/knight/silver, 16 horse, 17 dragon.
 *   hand   16 signed 32-bit counts of pieces in hand; slot (side - 1) * 8 + kind
 *          for kinds 1..7 (slots 1..7 side 1, slots 9..15 side 2; slots 0 and 8
 *          are never read).
 *   player 1 (moves toward row 0) or 2 (moves toward row 8).
 *
 * Side 1 maximises scores, side 2 minimises them. Truth values are 0 and 1.
 * Arguments outside this contract never make the library read outside the
 * arrays: a player other than 1 or 2, a square outside 0..80, a drop kind
 * outside 1..7 or a null array pointer give the answer 0.
 *
 * The library keeps no state, allocates nothing and is safe to call from any
 * number of threads at once.
 */
#ifndef SHOUGI_AI_H
#define SHOUGI_AI_H

#include <stdint.h>

#define SHOUGI_AI_BOARD_CELLS 81
#define SHOUGI_AI_HAND_SLOTS 16

/* Move code answered when no legal move scored above the initial bound. */
#define SHOUGI_AI_NO_MOVE_BEAT_BOUND (-9900)

#if defined(_WIN32)
#define SHOUGI_AI_CALL __cdecl
#if defined(SHOUGI_AI_BUILDING_DLL)
#define SHOUGI_AI_API __declspec(dllexport)
#elif defined(SHOUGI_AI_STATIC)
#define SHOUGI_AI_API
#else
#define SHOUGI_AI_API __declspec(dllimport)
#endif
#else
#define SHOUGI_AI_CALL
#define SHOUGI_AI_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Chooses a move for `player` by a fixed-depth alpha-beta search.
 * Returns the move code:
 *   board move from f to t      f * 10000 + t * 100 (promotion is implied:
 *                               a piece ending in the mover's zone promotes)
 *   drop of kind k on t         -(10000 + t * 100 + k)
 *   no legal move               0
 *   moves exist, none scored above the initial bound   -9900
 * When move_number is 1 and moving 61 -> 52 is a legal board move for
 * `player`, the opening move 615200 is returned without a search.
 * A depth below 1 is searched as 1 and one above 20 as 20, which keeps the
 * search within a 1 MiB thread stack. A bad player or null array gives 0.
 */
SHOUGI_AI_API int32_t SHOUGI_AI_CALL get_best_move(const int32_t *board, const int32_t *hand,
                                                   int32_t player, int32_t move_number,
                                                   int32_t depth);

/*
 * 1 when moving the piece of `player` on from_sq to to_sq is a legal board
 * move (the piece can make the move and the mover's king is not attacked
 * afterwards), 0 otherwise. 0 as well when from_sq does not hold a piece of
 * `player`, or for a bad square, player or null board.
 */
SHOUGI_AI_API int32_t SHOUGI_AI_CALL get_legal_moves(const int32_t *board, int32_t from_sq,
                                                     int32_t to_sq, int32_t player);

/*
 * 1 when `player`'s king is attacked or absent from the board, 0 when it is
 * safe. 0 for a bad player or null board.
 */
SHOUGI_AI_API int32_t SHOUGI_AI_CALL check_king_safety(const int32_t *board, int32_t player);

/*
 * 1 when `player` may drop a piece of `kind` (1..7) on to_sq: the square is
 * empty, the piece could move again from there, no second unpromoted pawn in
 * the column, the dropper's king is not left attacked and a pawn drop does
 * not checkmate. Whether the piece is in hand is the caller's concern.
 * 0 otherwise, and for a bad square, kind, player or null board.
 */
SHOUGI_AI_API int32_t SHOUGI_AI_CALL calc_can_drop(const int32_t *board, int32_t to_sq,
                                                   int32_t player, int32_t kind);

/*
 * 0 while `player` is not checkmated; 2 when `player` is 1 and checkmated
 * (side 2 has won), 1 when `player` is 2 and checkmated. A side that is not
 * in check has not lost, even with no legal move. Note the argument order:
 * the hand comes after the player. 0 for a bad player or null array.
 */
SHOUGI_AI_API int32_t SHOUGI_AI_CALL check_win_status(const int32_t *board, int32_t player,
                                                      const int32_t *hand);

#ifdef __cplusplus
}
#endif

#endif /* SHOUGI_AI_H */
