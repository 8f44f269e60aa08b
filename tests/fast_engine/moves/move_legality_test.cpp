// One move's legality asked on its own agrees with the move generator: every
// board move and drop that can be written down is legal exactly when the
// generator lists it, and asking leaves the position as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "fast_engine/engine_test_positions.h"
#include "fast_engine/moves/move_legality.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

std::vector<fe::Move> every_written_move() {
  std::vector<fe::Move> moves;
  for (int to = 0; to < kBoardCells; ++to) {
    for (int from = 0; from < kBoardCells; ++from) {
      if (from != to) moves.push_back(fe::board_move(from, to));
    }
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      moves.push_back(fe::drop_move(kind, to));
    }
  }
  return moves;
}

TEST(MoveLegality, AgreesWithTheGeneratorOnEveryWrittenMove) {
  const std::vector<fe::Move> written = every_written_move();
  std::mt19937 rng(91);
  int legal_seen = 0;
  int in_check_seen = 0;
  for (int i = 0; i < 400; ++i) {
    const Position position =
        i % 5 == 0 ? random_pawn_drop_mate_refusal(rng) : random_search_position(rng, i);
    LoadedPosition loaded = load_with_legal_moves(position);
    fe::Position& fast = loaded.fast;
    const fe::Position untouched = fast;
    const fe::Side side = loaded.side;
    const bool in_check = side_to_move_in_check(position);
    in_check_seen += in_check;
    std::sort(loaded.moves.begin(), loaded.moves.end());
    for (const fe::Move move : written) {
      const bool expected = std::binary_search(loaded.moves.begin(), loaded.moves.end(), move);
      ASSERT_EQ(fe::is_legal_move(fast, side, move, in_check), expected)
          << "position " << i << " move " << fe::move_code_of(move);
      legal_seen += expected;
    }
    ASSERT_EQ(std::memcmp(&fast, &untouched, sizeof fast), 0) << "position " << i;
  }
  EXPECT_GT(legal_seen, 10000);
  EXPECT_GT(in_check_seen, 10);
}

}  // namespace
}  // namespace m_shougi_ai::testing
