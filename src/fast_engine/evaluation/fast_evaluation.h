// The static evaluation on the fast engine's position; equals evaluate_board
// on every position the fast engine models. Material and the attack term are
// kept by the position; only the two king terms are counted here.
#pragma once

#include <array>
#include <cstdint>

#include "eval/king_terms.h"
#include "eval/piece_terms.h"
#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

namespace king_terms_detail {

using PlacementTable = BySide<ByPadded<std::int32_t>>;
using ShelterTable = BySide<std::array<std::int32_t, kCellCodeCount>>;

constexpr PlacementTable make_placement_table() {
  PlacementTable table{};
  for (const Side side : kBothSides) {
    for (int square = 0; square < kBoardCells; ++square) {
      table[side][padded_of(square)] =
          king_placement_term(relative_row(square, player_of(side)), column_of(square));
    }
  }
  return table;
}

constexpr ShelterTable make_shelter_table() {
  ShelterTable table{};
  for (const Side side : kBothSides) {
    for (int kind = kPawn; kind <= kDragon; ++kind) {
      table[side][piece_cell(side, kind)] = king_shelter_term(kind);
    }
  }
  return table;
}

}  // namespace king_terms_detail

// [side][padded square]: the placement term of the side's king there.
inline constexpr king_terms_detail::PlacementTable kKingPlacement =
    king_terms_detail::make_placement_table();
// [side][cell]: what the cell next to the side's king adds to its shelter.
inline constexpr king_terms_detail::ShelterTable kKingShelter =
    king_terms_detail::make_shelter_table();

// Side 1's king terms minus player 2's, for kings on the given squares, with
// `cell_at(square)` telling what stands next to them.
template <class CellAt>
std::int32_t king_terms(PaddedSquare first_king, PaddedSquare second_king, CellAt cell_at) {
  std::int32_t terms = kKingPlacement[kFirst][first_king] - kKingPlacement[kSecond][second_king];
  for (int step : kDirections) {
    terms += kKingShelter[kFirst][cell_at(first_king + step)] -
             kKingShelter[kSecond][cell_at(second_king + step)];
  }
  return terms;
}

// `side`'s own king term (its own point of view) for its king on `king`,
// with the position's cells around it.
inline std::int32_t king_term(const Position& position, Side side, PaddedSquare king) {
  std::int32_t term = kKingPlacement[side][king];
  for (int step : kDirections) term += kKingShelter[side][position.cells[king + step]];
  return term;
}

inline std::int32_t king_terms(const Position& position) {
  return king_terms(position.king[kFirst], position.king[kSecond],
                    [&](PaddedSquare square) { return position.cells[square]; });
}

// Side 1's score seen by `side`.
constexpr std::int32_t for_side(std::int32_t first_view, Side side) {
  return side == kFirst ? first_view : -first_view;
}

// Side 1's point of view, as evaluate_board.
inline std::int32_t evaluate(const Position& position) {
  return position.material + kAttackPenalty * position.attack_balance + king_terms(position);
}

}  // namespace m_shougi_ai::fast_engine
