/*
 * Recomputes what a position stores redundantly, from its cells and other basic data, and compares
 * the result with what is stored. The tests run in a fixed order and the first mismatch is
 * reported by name, so one fault can hide later ones. One entry point returns that name or null;
 * the other prints it and ends the process.
 */
#include "fast_engine/position_invariants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "fast_engine/attack_balance.h"

namespace m_shougi_ai::fast_engine {
namespace {

bool walls_and_occupancy_agree(const Position& position) {
  LineMasks lines;
  clear_occupancy(lines);
  for (int index = 0; index < kPaddedCells; ++index) {
    const PaddedSquare padded = padded_at(index);
    const bool on_board = is_inside(padded);
    if (on_board != (position.cells[padded] != kWall)) return false;
    // The masks start cleared and each cell is visited once, so a single flip per piece marks it
    // as occupied.
    if (on_board && position.cells[padded] != kEmptyCell) flip_occupancy(lines, padded);
  }
  return std::equal(std::begin(lines), std::end(lines), std::begin(position.lines));
}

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
    if (pieces != position.piece_count[side]) return false;
    for (int i = 0; i < position.piece_count[side]; ++i) {
      const PaddedSquare padded = position.piece_squares[side][i];
      // The back-pointer test also rules out duplicates: a square has one list_index, which cannot
      // equal two values of i. With the count already equal, the list then covers the side's
      // pieces exactly.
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

// Pass balance_kept as false where attack_balance was not kept up with the moves, as after
// make_move with BalanceUpkeep::kSkip.
const char* invariant_fault(const Position& position, bool balance_kept) {
  if (!walls_and_occupancy_agree(position)) return "walls or line occupancy";
  if (!kings_agree(position)) return "king squares";
  if (!piece_lists_agree(position)) return "piece lists";
  if (!pawn_counts_agree(position)) return "pawns per column";
  if (position.key != compute_key(position)) return "hash key";
  if (position.material != compute_material(position)) return "material";
  if (balance_kept && position.attack_balance != count_attack_balance(position))
    return "attack balance";
  return nullptr;
}

void check_position(const Position& position, bool balance_kept, const char* after) {
  const char* fault = invariant_fault(position, balance_kept);
  if (fault == nullptr) return;
  std::fprintf(stderr, "fast position broken after %s: %s differs from its recomputation\n", after,
               fault);
  std::abort();
}

}  // namespace m_shougi_ai::fast_engine
