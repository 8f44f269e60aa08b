// The static evaluation on the fast engine's position; equals evaluate_board
// on every position the fast engine models. Material and the attack term are
// kept by the position; only the two king terms are counted here.
#pragma once

#include <cstdint>

#include "fast_engine/fast_position.h"
#include "eval/piece_terms.h"

namespace m_shougi_ai::fast_engine {

// Home rows and the edge: +10 near the own home edge, -20 far up the board,
// +5 on an edge column.
constexpr std::int32_t king_placement_term(int king, int side) {
  const int row = padded_row(king);
  const int relative = side == kFirst ? row : 8 - row;
  const int column = padded_column(king);
  const std::int32_t row_term = relative >= 7 ? 10 : (relative <= 3 ? -20 : 0);
  return row_term + (column == 0 || column == 8 ? 5 : 0);
}

// Side 1's king term minus side 2's, for kings on the given squares, with
// `cell_at(square)` telling what stands next to them: unpromoted golds and
// silvers of the king's side shelter it.
template <class CellAt>
std::int32_t king_terms(int first_king, int second_king, CellAt cell_at) {
  std::int32_t terms = king_placement_term(first_king, kFirst) - king_placement_term(second_king, kSecond);
  for (int step : kDirections) {
    const CellCode first_neighbour = cell_at(first_king + step);
    const CellCode second_neighbour = cell_at(second_king + step);
    terms += first_neighbour == piece_cell(kFirst, kGold) ? 10
             : first_neighbour == piece_cell(kFirst, kSilver) ? 5 : 0;
    terms -= second_neighbour == piece_cell(kSecond, kGold) ? 10
             : second_neighbour == piece_cell(kSecond, kSilver) ? 5 : 0;
  }
  return terms;
}

inline std::int32_t king_terms(const Position& position) {
  return king_terms(position.king[kFirst], position.king[kSecond],
                    [&](int square) { return position.cells[square]; });
}

// Side 1's point of view, as evaluate_board.
inline std::int32_t evaluate(const Position& position) {
  return position.material + kAttackPenalty * position.attack_balance + king_terms(position);
}

}  // namespace m_shougi_ai::fast_engine
