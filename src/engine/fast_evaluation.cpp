#include "engine/fast_evaluation.h"

namespace m_shougi_ai::fast_engine {
namespace {

constexpr std::int32_t kAttackPenalty = 120;

// Home rows and the edge: +10 near the own home edge, -20 far up the board,
// +5 on an edge column.
constexpr std::int32_t king_placement_term(int padded, int side) {
  const int row = padded_row(padded);
  const int relative = side == kFirst ? row : 8 - row;
  const int column = padded_column(padded);
  const std::int32_t row_term = relative >= 7 ? 10 : (relative <= 3 ? -20 : 0);
  return row_term + (column == 0 || column == 8 ? 5 : 0);
}

// Unpromoted golds and silvers of the side next to its king.
std::int32_t king_shelter_term(const Position& position, int side) {
  const int king = position.king[side];
  const CellCode gold = piece_cell(side, kGold);
  const CellCode silver = piece_cell(side, kSilver);
  std::int32_t shelter = 0;
  for (int step : kDirections) {
    const CellCode cell = position.cells[king + step];
    shelter += cell == gold ? 10 : (cell == silver ? 5 : 0);
  }
  return shelter;
}

std::int32_t king_term(const Position& position, int side) {
  return king_placement_term(position.king[side], side) + king_shelter_term(position, side);
}

}  // namespace

std::int32_t evaluate(const Position& position) {
  return position.material + kAttackPenalty * position.attack_balance +
         king_term(position, kFirst) - king_term(position, kSecond);
}

}  // namespace m_shougi_ai::fast_engine
