// The evaluation's terms for a king: where it stands (near its own home edge
// is good, far up the board bad, an edge column a little good) and the
// unpromoted golds and silvers of its side next to it, which shelter it. The
// straightforward evaluation and the fast engine are both built from these.
#pragma once

#include <cstdint>

#include "position/position.h"

namespace m_shougi_ai {

// A king `relative_row` rows from the opponent's home edge, in `column`.
constexpr std::int32_t king_placement_term(int relative_row, int column) {
  const std::int32_t row_term = relative_row >= 7 ? 10 : (relative_row <= 3 ? -20 : 0);
  const std::int32_t edge_term = column == 0 || column == kBoardWidth - 1 ? 5 : 0;
  return row_term + edge_term;
}

// What a piece of `kind` of the king's own side next to the king adds.
constexpr std::int32_t king_shelter_term(std::int64_t kind) {
  return kind == kGold ? 10 : (kind == kSilver ? 5 : 0);
}

// The most one piece next to a king adds to its shelter.
inline constexpr std::int32_t kLargestShelterTerm = [] {
  std::int32_t largest = 0;
  for (int kind = kPawn; kind < kPieceCodeCount; ++kind) {
    largest = largest > king_shelter_term(kind) ? largest : king_shelter_term(kind);
  }
  return largest;
}();

}  // namespace m_shougi_ai
