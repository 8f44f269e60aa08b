#include "fast_engine/evaluation/evaluation_ceiling.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "eval/king_terms.h"
#include "eval/piece_terms.h"
#include "search_common/scores.h"

namespace m_shougi_ai::fast_engine {
namespace {

constexpr std::int64_t kMostAttackersOfASquare = kDirectionCount + 2;  // plus two knights

// The most one non-king piece, on the board or in a hand, adds to the
// evaluation from either side's point of view.
constexpr std::int64_t largest_piece_term() {
  std::int64_t own = 0;
  std::int64_t opposing = 0;
  for (int kind = kPawn; kind < kPieceCodeCount; ++kind) {
    if (kind == kKing) continue;
    for (int relative_row = 0; relative_row < kBoardWidth; ++relative_row) {
      for (int column = 0; column < kBoardWidth; ++column) {
        const std::int64_t term = kPieceValues[kind] + positional_bonus(kind, relative_row, column);
        own = std::max(own, term);
        opposing = std::max(opposing, -term + kAttackPenalty * kMostAttackersOfASquare);
      }
    }
  }
  return std::max(own, opposing);  // also above any hand value
}

// The most the two king terms add together from either side's point of view.
constexpr std::int64_t largest_king_terms() {
  std::int64_t best = std::numeric_limits<std::int64_t>::min();
  std::int64_t worst = std::numeric_limits<std::int64_t>::max();
  for (int relative_row = 0; relative_row < kBoardWidth; ++relative_row) {
    for (int column = 0; column < kBoardWidth; ++column) {
      best = std::max<std::int64_t>(best, king_placement_term(relative_row, column));
      worst = std::min<std::int64_t>(worst, king_placement_term(relative_row, column));
    }
  }
  return best + kDirectionCount * kLargestShelterTerm - worst;
}

}  // namespace

std::int32_t evaluation_ceiling(const Position& position) {
  std::int64_t pieces = 0;
  for (const Side side : kBothSides) {
    pieces += position.piece_count[side] - 1;  // the king is in the list too
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      pieces += std::abs(static_cast<std::int64_t>(position.hand[side][kind]));
    }
  }
  const std::int64_t ceiling = pieces * largest_piece_term() + largest_king_terms();
  return static_cast<std::int32_t>(std::min<std::int64_t>(ceiling, kInfiniteScore));
}

}  // namespace m_shougi_ai::fast_engine
