/*
 * Recomputes what the position keeps incrementally from its cells and hands, and compares the
 * results. invariant_fault runs the comparisons in turn and names the first that fails;
 * check_position turns that name into a message and an abort. compute_material and compute_key
 * also supply the starting values when a position is loaded, so the later checks measure the
 * move-by-move updates against the same definition.
 */
#include "fast_engine/position/position_invariants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "fast_engine/board/zobrist_keys.h"
#include "fast_engine/position/attack_balance.h"
#include "fast_engine/position/material_terms.h"

namespace m_shougi_ai::fast_engine {
namespace {

// The sum of piece_term(cell, padded) over the pieces on the board and of
// hand_term(side, kind, count) over the hand kinds of both sides.
template <class Sum, class PieceTerm, class HandTerm>
Sum sum_over_pieces(const Position& position, PieceTerm piece_term, HandTerm hand_term) {
  // Walks the cells, not the piece lists, so a broken list cannot distort the sum.
  Sum sum = 0;
  for (int square = 0; square < kBoardCells; ++square) {
    const PaddedSquare padded = kPaddedSquare[square];
    if (position.cells[padded] != kEmptyCell) sum += piece_term(position.cells[padded], padded);
  }
  for (const Side side : kBothSides) {
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      sum += hand_term(side, kind, position.hand[side][kind]);
    }
  }
  return sum;
}

}  // namespace

std::int32_t compute_material(const Position& position) {
  return sum_over_pieces<std::int32_t>(
      position, piece_square_term,
      [](Side side, int kind, std::int32_t count) { return count * hand_piece_term(side, kind); });
}

std::uint64_t compute_key(const Position& position) {
  return sum_over_pieces<std::uint64_t>(
      position, piece_key, [](Side side, int kind, std::int32_t count) {
        // Widening with the sign first makes the product agree modulo 2^64 with adding or
        // subtracting the constant once per piece: three pawns in hand give three times the
        // constant, and a drop leaves two.
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(count)) *
               kZobrist.hand[side][kind];
      });
}

namespace {

// Checks both ways: a wall on the board fails, and so does anything but a wall outside it. The
// masks are then rebuilt with one flip per piece and compared whole.
bool walls_and_occupancy_agree(const Position& position) {
  LineMasks lines;
  clear_occupancy(lines);
  for (int index = 0; index < kPaddedCells; ++index) {
    const PaddedSquare padded = padded_at(index);
    const bool on_board = is_inside(padded);
    if (on_board != (position.cells[padded] != kWall)) return false;
    if (on_board && position.cells[padded] != kEmptyCell) flip_occupancy(lines, padded);
  }
  return std::equal(std::begin(lines), std::end(lines), std::begin(position.lines));
}

// Looks only at the remembered squares; it does not search the board for other kings.
bool kings_agree(const Position& position) {
  for (const Side side : kBothSides) {
    if (position.cells[position.king[side]] != piece_cell(side, kKing)) return false;
  }
  return true;
}

// Each side's list holds exactly its pieces, and list_index points back into it.
bool piece_lists_agree(const Position& position) {
  for (const Side side : kBothSides) {
    int pieces = 0;
    for (int square = 0; square < kBoardCells; ++square) {
      pieces += is_piece_of(position.cells[kPaddedSquare[square]], side);
    }
    // Equal counts plus the back-pointer test below prove the list complete: a square listed twice
    // would need list_index to equal two different positions, so the entries are distinct and none
    // is missing. Their order is free.
    if (pieces != position.piece_count[side]) return false;
    for (int i = 0; i < position.piece_count[side]; ++i) {
      const PaddedSquare padded = position.piece_squares[side][i];
      if (!is_piece_of(position.cells[padded], side) || position.list_index[padded] != i)
        return false;
    }
  }
  return true;
}

bool pawn_counts_agree(const Position& position) {
  BySide<std::array<std::uint8_t, kBoardWidth>> pawns{};
  for (int square = 0; square < kBoardCells; ++square) {
    const CellCode cell = position.cells[kPaddedSquare[square]];
    if (cell != kEmptyCell && kind_of(cell) == kPawn) ++pawns[owner_of(cell)][column_of(square)];
  }
  return pawns == position.pawns_in_column;
}

}  // namespace

// The walls come first because the later checks treat a board cell that is not empty as a piece
// and ask for its kind and owner.
const char* invariant_fault(const Position& position, bool balance_kept) {
  if (!walls_and_occupancy_agree(position)) return "walls or line occupancy";
  if (!kings_agree(position)) return "king squares";
  if (!piece_lists_agree(position)) return "piece lists";
  if (!pawn_counts_agree(position)) return "pawns per column";
  if (position.key != compute_key(position)) return "hash key";
  if (position.material != compute_material(position)) return "material";
  // With a stale balance the recount is skipped altogether, not just its result ignored.
  if (balance_kept && position.attack_balance != count_attack_balance(position))
    return "attack balance";
  return nullptr;
}

// `after` serves only to name the operation in the message.
void check_position(const Position& position, bool balance_kept, const char* after) {
  const char* fault = invariant_fault(position, balance_kept);
  if (fault == nullptr) return;
  std::fprintf(stderr, "fast position broken after %s: %s differs from its recomputation\n", after,
               fault);
  std::abort();
}

}  // namespace m_shougi_ai::fast_engine
