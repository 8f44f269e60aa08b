/*
 * Plays and takes back moves on one position in place. make_move first saves the key and the two
 * sums in the undo record, then works out the balance change and the new key while the board still
 * shows the position before the move, and only then lets apply_move change cells, line masks,
 * lists and hands. unmake_move copies the saved values back and take_back_move reverses the rest
 * from the move and the two saved cells. Moves must therefore be taken back last first, each with
 * its own side and record.
 */
#include "fast_engine/position/make_move.h"

#include <algorithm>

#include "fast_engine/board/zobrist_keys.h"
#include "fast_engine/position/attack_balance.h"
#include "fast_engine/position/material_terms.h"
#include "fast_engine/position/position_invariants.h"
#include "position/assertions.h"

namespace m_shougi_ai::fast_engine {
namespace {

// Appends at the end. The lists have no fixed order: a capture and its undo can leave the same
// squares in another order.
void add_to_list(Position& position, Side side, PaddedSquare padded) {
  const std::uint8_t index = position.piece_count[side]++;
  position.piece_squares[side][index] = padded;
  position.list_index[padded] = index;
}

// Fills the hole with the last entry, so nothing shifts: removing a from {a, b, c} leaves {c, b}.
// When the piece is itself the last entry, the two writes change nothing that counts. The entry of
// list_index for the vacated square goes stale, as list_index means something only on occupied
// squares.
void remove_from_list(Position& position, Side side, PaddedSquare padded) {
  const std::uint8_t index = position.list_index[padded];
  const PaddedSquare last = position.piece_squares[side][--position.piece_count[side]];
  position.piece_squares[side][index] = last;
  position.list_index[last] = index;
}

// The piece keeps its place in the list. Both sides share list_index, so writing the entry for
// `to` destroys the index of a piece of the other side still listed there.
void move_in_list(Position& position, Side side, PaddedSquare from, PaddedSquare to) {
  const std::uint8_t index = position.list_index[from];
  position.piece_squares[side][index] = to;
  position.list_index[to] = index;
}

// A promoted pawn has another kind and is passed over, so callers may hand in any piece.
void count_pawn(Position& position, CellCode cell, PaddedSquare padded, int delta) {
  if (kind_of(cell) != kPawn) return;
  const Side side = owner_of(cell);
  position.pawns_in_column[side][padded_column(padded)] += delta;
}

}  // namespace

void load_position(Position& position, const Cell* board, const Cell* hand) {
  // The border keeps these walls, since the loop below overwrites board squares only.
  std::fill(std::begin(position.cells), std::end(position.cells), kWall);
  for (auto& pawns : position.pawns_in_column) pawns.fill(0);
  position.piece_count[kFirst] = position.piece_count[kSecond] = 0;
  // flip_occupancy toggles, so the masks must start empty for one flip per piece to mark it
  // occupied.
  clear_occupancy(position.lines);
  for (int square = 0; square < kBoardCells; ++square) {
    const PaddedSquare padded = kPaddedSquare[square];
    const Cell value = board[square];
    if (value == 0) {
      position.cells[padded] = kEmptyCell;
      continue;
    }
    // The sign of a mailbox value is its owner: positive for player 1, negative for player 2.
    const Side side = value > 0 ? kFirst : kSecond;
    const CellCode cell = piece_cell(side, static_cast<int>(piece_kind(value)));
    position.cells[padded] = cell;
    flip_occupancy(position.lines, padded);
    add_to_list(position, side, padded);
    count_pawn(position, cell, padded, 1);
    if (kind_of(cell) == kKing) position.king[side] = padded;
  }
  for (const Side side : kBothSides) {
    position.hand[side][0] = 0;
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      position.hand[side][kind] = hand[hand_slot(player_of(side), kind)];
    }
  }
  // These three are computed from the finished position, so they come last; from here on make_move
  // only adds differences to them.
  position.material = compute_material(position);
  position.key = compute_key(position);
  position.attack_balance = count_attack_balance(position);
}

void store_position(const Position& position, Cell* board, Cell* hand) {
  for (int square = 0; square < kBoardCells; ++square) {
    const CellCode cell = position.cells[kPaddedSquare[square]];
    board[square] = cell == kEmptyCell          ? 0
                    : is_piece_of(cell, kFirst) ? kind_of(cell)
                                                : -kind_of(cell);
  }
  std::fill(hand, hand + kHandSlots, 0);
  for (const Side side : kBothSides) {
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      hand[hand_slot(player_of(side), kind)] = position.hand[side][kind];
    }
  }
}

// The key is a sum modulo 2^64, with a hand constant counted once per piece held, so a move adds
// and subtracts only the terms it touches, and unsigned wraparound does no harm.
std::uint64_t key_after(const Position& position, Move move, Side side) {
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  if (is_drop(move)) {
    const int kind = drop_kind_of(move);
    return position.key - kZobrist.hand[side][kind] + piece_key(piece_cell(side, kind), to);
  }
  const PaddedSquare from = kPaddedSquare[origin_of(move)];
  const CellCode captured = position.cells[to];
  std::uint64_t key = position.key;
  if (captured != kEmptyCell) {
    // Taking a promoted pawn removes the key of the promoted piece on its square but adds the hand
    // key of a plain pawn.
    key += kZobrist.hand[side][hand_kind_of(kind_of(captured))] - piece_key(captured, to);
  }
  return key + piece_key(placed_piece(position, from, to, side), to) -
         piece_key(position.cells[from], from);
}

namespace {

// Brings everything but the attack balance up to date. The balance and the saved sums are the
// business of make_move, which must have dealt with them before the cells change here.
void apply_move(Position& position, Move move, Side side, UndoRecord& undo,
                std::uint64_t key_after_move) {
  position.key = key_after_move;
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  if (is_drop(move)) {
    const int kind = drop_kind_of(move);
    SHOUGI_AI_ASSERT(position.cells[to] == kEmptyCell && position.hand[side][kind] > 0);
    const CellCode placed = piece_cell(side, kind);
    undo.moved = placed;
    undo.captured = kEmptyCell;
    --position.hand[side][kind];
    position.material -= hand_piece_term(side, kind);
    position.cells[to] = placed;
    flip_occupancy(position.lines, to);
    position.material += piece_square_term(placed, to);
    add_to_list(position, side, to);
    count_pawn(position, placed, to, 1);
    return;
  }

  const PaddedSquare from = kPaddedSquare[origin_of(move)];
  const CellCode moved = position.cells[from];
  const CellCode captured = position.cells[to];
  // A legal move: the mover's own piece, onto a square it may enter; never
  // onto a king (the side not to move is never in check).
  SHOUGI_AI_ASSERT(is_piece_of(moved, side) && can_enter(captured, side) &&
                   kind_of(captured) != kKing);
  undo.moved = moved;
  undo.captured = captured;
  if (captured != kEmptyCell) {
    // Captures of a king never happen: the side not to move is never in check.
    const int gained = hand_kind_of(kind_of(captured));
    // Must come before move_in_list below, which overwrites list_index[to] and with it the
    // captured piece's place in its list.
    remove_from_list(position, other(side), to);
    count_pawn(position, captured, to, -1);
    position.material -= piece_square_term(captured, to);
    ++position.hand[side][gained];
    position.material += hand_piece_term(side, gained);
  }
  // Reads the cell on `from`, so it has to run before that cell is emptied.
  const CellCode placed = placed_piece(position, from, to, side);
  const int kind = kind_of(placed);
  position.cells[from] = kEmptyCell;
  position.cells[to] = placed;
  flip_occupancy(position.lines, from);
  // After a capture the destination stays occupied; flipping it too would mark it empty.
  if (captured == kEmptyCell) flip_occupancy(position.lines, to);
  position.material += piece_square_term(placed, to) - piece_square_term(moved, from);
  move_in_list(position, side, from, to);
  // Only a promotion can change the count: a pawn that stays a pawn moves straight ahead and so
  // remains in its column.
  if (placed != moved) count_pawn(position, moved, from, -1);
  if (kind == kKing) position.king[side] = to;
}

// Leaves the key, material and balance alone, since unmake_move has already copied them back.
void take_back_move(Position& position, Move move, Side side, const UndoRecord& undo) {
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  if (is_drop(move)) {
    const int kind = drop_kind_of(move);
    ++position.hand[side][kind];
    position.cells[to] = kEmptyCell;
    flip_occupancy(position.lines, to);
    remove_from_list(position, side, to);
    count_pawn(position, undo.moved, to, -1);
    return;
  }

  const PaddedSquare from = kPaddedSquare[origin_of(move)];
  // The cell differs from the saved piece just when the move promoted it. The test must precede
  // the restoring of cells[to] below.
  if (position.cells[to] != undo.moved) count_pawn(position, undo.moved, from, 1);
  // Has to read list_index[to] before add_to_list gives that entry to the returning captured
  // piece.
  move_in_list(position, side, to, from);
  position.cells[from] = undo.moved;
  position.cells[to] = undo.captured;
  flip_occupancy(position.lines, from);
  if (undo.captured == kEmptyCell) flip_occupancy(position.lines, to);
  if (kind_of(undo.moved) == kKing) position.king[side] = from;
  if (undo.captured != kEmptyCell) {
    // The same base kind that the capture added: a captured dragon comes back out of the hand as a
    // rook.
    --position.hand[side][hand_kind_of(kind_of(undo.captured))];
    add_to_list(position, other(side), to);
    count_pawn(position, undo.captured, to, 1);
  }
}

}  // namespace

void make_move(Position& position, Move move, Side side, UndoRecord& undo, BalanceUpkeep upkeep) {
  make_move(position, move, side, undo, upkeep, key_after(position, move, side));
}

void make_move(Position& position, Move move, Side side, UndoRecord& undo, BalanceUpkeep upkeep,
               std::uint64_t key_after_move) {
  undo.key = position.key;
  undo.material = position.material;
  undo.attack_balance = position.attack_balance;
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  // A later kKeep move adds its change to whatever stands here, so playing one on top of a kSkip
  // move carries the stale balance along.
  if (upkeep == BalanceUpkeep::kSkip) {
    // left as it was; unmake_move restores it all the same
  } else if (is_drop(move)) {
    position.attack_balance +=
        attack_balance_change(position, kNoPaddedSquare, to, piece_cell(side, drop_kind_of(move)));
  } else {
    const PaddedSquare from = kPaddedSquare[origin_of(move)];
    position.attack_balance +=
        attack_balance_change(position, from, to, placed_piece(position, from, to, side));
  }
  apply_move(position, move, side, undo, key_after_move);
  if constexpr (kCheckInvariants)
    check_position(position, upkeep == BalanceUpkeep::kKeep, "make_move");
}

void unmake_move(Position& position, Move move, Side side, const UndoRecord& undo) {
  position.key = undo.key;
  position.material = undo.material;
  position.attack_balance = undo.attack_balance;
  take_back_move(position, move, side, undo);
  // The balance is compared even after a kSkip move, because the saved one is back in place. It
  // was right only if the position before the move had a current balance.
  if constexpr (kCheckInvariants) check_position(position, true, "unmake_move");
}

}  // namespace m_shougi_ai::fast_engine
