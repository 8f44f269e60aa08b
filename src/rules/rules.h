// The rules of the game on the mailbox position: piece movement, attacks,
// legality of board moves and drops, move application, generation of every
// legal move and checkmate detection.
//
// These functions trust their arguments (side 1 or 2, squares 0..80, arrays
// of 81 cells and 16 hand slots); the exported entry points in src/exports
// check them before calling in.
#pragma once

#include <cstdint>

#include "position/position.h"

namespace m_shougi_ai {

// Can the piece on from_sq reach to_sq for `player`, by its move pattern, the
// side's forward direction and an empty path? The direction comes from
// `player`, never from the piece's sign; codes that are no piece move anywhere.
std::int32_t calc_can_move(const Cell* board, int from_sq, int to_sq, int player);

// 1 when `player`'s king (the first one in square order) is attacked, or when
// the side has no king at all; 0 otherwise.
std::int32_t check_king_safety(const Cell* board, int player);

// How many of `player`'s pieces can move onto `square`.
std::int32_t count_attacks(const Cell* board, int square, int player);

// 1 when moving the piece on from_sq to to_sq passes the movement test and
// leaves `player`'s king unattacked.
std::int32_t get_legal_moves(const Cell* board, int from_sq, int to_sq, int player);

// True when `player` has at least one legal board move (drops not counted).
bool has_legal_board_move(const Cell* board, int player);

// The three rows farthest from the side's home edge.
constexpr bool is_in_promotion_zone(int square, int player) {
  return relative_row(square, player) <= 2;
}

// Pawn, lance, knight, silver, bishop and rook promote; gold, king and
// promoted pieces do not.
constexpr bool can_promote(std::int64_t kind) { return is_hand_kind(kind) && kind != kGold; }

// Promoted pawn, lance, knight and silver, horse and dragon.
constexpr bool is_promoted(std::int64_t kind) {
  return kind >= kPromotedPawn && kind <= kDragon && kind != kGold + kPromotionOffset;
}

// What a piece of `kind` turns into when it promotes (a kind that can promote).
constexpr std::int64_t promoted_kind(std::int64_t kind) { return kind + kPromotionOffset; }

// The kind a promoted piece had before it promoted, which it goes back to when
// captured; other codes stay as they are.
constexpr std::int64_t unpromoted_kind(std::int64_t kind) {
  return is_promoted(kind) ? kind - kPromotionOffset : kind;
}

// A board move promotes exactly when a piece that can promote ends in the
// mover's zone: promotion is compulsory and depends on the destination only.
constexpr bool move_promotes(std::int64_t kind, int to_sq, int player) {
  return can_promote(kind) && is_in_promotion_zone(to_sq, player);
}

// Pawns and lances on the far row, and knights on the far two rows, could
// never move again.
constexpr bool could_never_move_from(std::int64_t kind, int square, int player) {
  const int row = relative_row(square, player);
  if (kind == kPawn || kind == kLance) return row == 0;
  if (kind == kKnight) return row <= 1;
  return false;
}

// Whether the column holds an unpromoted pawn of `player`.
bool column_holds_own_pawn(const Cell* board, int column, int player);

// 1 when `player` may drop a piece of `kind` on to_sq (the hand is not looked at).
std::int32_t calc_can_drop(const Cell* board, int to_sq, int player, int kind);

// Writes the position after the move into new_board/new_hand: captures go to
// the mover's hand demoted, a board move ending in the mover's zone promotes.
// from_sq is kNoSquare for a drop of drop_kind. Trusts its input completely.
void make_move(const Cell* board, const Cell* hand, int from_sq, int to_sq, int drop_kind,
               int player, Cell* new_board, Cell* new_hand);

// No position can overflow this: a side's n pieces reach at most the 81 - n
// squares it does not hold (at most 40 * 41 board moves, even when every
// piece is a code that moves anywhere), and drops add at most 7 * 79.
constexpr int kMoveListCapacity = 3000;

// Every legal move of `player`: board moves by origin then destination, then
// drops by kind (pawn first) then destination. A drop has origin kNoSquare;
// a board move has drop kind 0.
void generate_all_legal_moves(const Cell* board, const Cell* hand, int player,
                              std::int32_t* from_list, std::int32_t* to_list,
                              std::int32_t* drop_list, std::int32_t& move_count);

// Caller-owned storage for one generated move list.
struct MoveList {
  std::int32_t from_list[kMoveListCapacity];
  std::int32_t to_list[kMoveListCapacity];
  std::int32_t drop_list[kMoveListCapacity];
  std::int32_t move_count = 0;
};

inline void generate_all_legal_moves(const Cell* board, const Cell* hand, int player,
                                     MoveList& moves) {
  generate_all_legal_moves(board, hand, player, moves.from_list, moves.to_list, moves.drop_list,
                           moves.move_count);
}

// 0 while `player` is not checkmated; otherwise the winner (2 when side 1 is
// mated, 1 when side 2 is). A side not in check has not lost.
std::int32_t check_win_status(const Cell* board, int player, const Cell* hand);

// Square of `player`'s first king in square order, or kNoSquare.
int find_king(const Cell* board, int player);

}  // namespace m_shougi_ai
