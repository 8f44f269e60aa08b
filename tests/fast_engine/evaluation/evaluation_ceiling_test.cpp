// No position reachable from a start scores above the start's evaluation
// ceiling from either side's point of view: a node that trusts it to fail
// low can never hide a better value.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fast_engine/engine_test_positions.h"
#include "fast_engine/evaluation/evaluation_ceiling.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/make_move.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

// Hands with negative counts shrink toward zero and must not raise the
// ceiling above what the pieces allow; they are in the mix too.
Position with_odd_hands(Position position, std::mt19937& rng) {
  if (rng() % 3 != 0) return position;
  const int player = 1 + static_cast<int>(rng() % 2);
  const int kind = kFirstHandKind + static_cast<int>(rng() % (kLastHandKind - kFirstHandKind + 1));
  position.hand[hand_slot(player, kind)] = -static_cast<Cell>(rng() % 4);
  return position;
}

TEST(EvaluationCeiling, NoPositionAlongRandomPlayScoresAboveIt) {
  std::mt19937 rng(91);
  int largest_seen = 0;
  for (int i = 0; i < 1500; ++i) {
    // Every fourth start is kings and at most two pieces: there the king
    // terms are a large share of the ceiling.
    const Position start = with_odd_hands(
        i % 4 == 3 ? random_light_endgame(rng, 2) : random_search_position(rng, i), rng);
    if (!is_modelled(start)) continue;
    LoadedPosition loaded = load_with_legal_moves(start);
    const std::int32_t ceiling = fe::evaluation_ceiling(loaded.fast);
    fe::Side side = loaded.side;
    for (int ply = 0; ply < 16; ++ply) {
      const std::int32_t score = fe::evaluate(loaded.fast);
      ASSERT_LE(std::abs(score), ceiling) << "position " << i << " ply " << ply;
      largest_seen = std::max(largest_seen, std::abs(score));
      fe::Move moves[fe::kMaxMoves];
      const int count = fe::generate_legal_moves(loaded.fast, side, moves);
      if (count == 0) break;
      fe::UndoRecord undo;
      fe::make_move(loaded.fast, moves[rng() % count], side, undo);
      side = fe::other(side);
    }
  }
  // The walk met scores large enough for a loose or wrong ceiling to show.
  EXPECT_GT(largest_seen, 1000);
}

}  // namespace
}  // namespace m_shougi_ai::testing
