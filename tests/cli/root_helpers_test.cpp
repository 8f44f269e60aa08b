// Helper threads search the root moves, and the moves of the nodes the
// first root move's tree splits, beside the caller's thread, sharing its
// table: the search chooses what one thread alone chooses, with the same
// score, whichever thread finds the move and in whatever order the threads
// finish their moves.
#include "cli/root_helpers.h"

#include <gtest/gtest.h>

#include <random>

#include "cli/game_table.h"
#include "fast_engine/engine_test_positions.h"
#include "move_choice/best_move.h"

namespace m_shougi_ai::testing {
namespace {

RootResult search(const Position& position, int depth, fast_engine::TranspositionTable* table,
                  RootHelpers* helpers) {
  SearchContext context;
  return search_root(position.board.data(), position.hand.data(), position.side_to_move, depth,
                     context, table, helpers);
}

// Positions of every kind the search meets, at depths 2 to 4, the table kept
// from search to search as the USI host keeps it; one helper and three.
// Nodes split from depth 3 on, the least that splits at all, so that these
// shallow searches split as a deep one does.
TEST(RootHelpers, SearchWithHelpersChoosesAsOneThread) {
  std::mt19937 rng(2027);
  std::uniform_int_distribution<int> any_depth(2, 4);
  for (const int helper_count : {1, 3}) {
    RootHelpers helpers(helper_count, 3);
    GameTable kept;
    ASSERT_TRUE(kept.resize(GameTable::kMinMebibytes));
    int chosen = 0;
    for (int index = 0; index < 120; ++index) {
      const Position position = random_search_position(rng, index);
      if (!is_modelled(position)) continue;
      const int depth = any_depth(rng);
      const RootResult alone = search(position, depth, nullptr, nullptr);
      const RootResult together = search(position, depth, kept.table(), &helpers);
      ASSERT_EQ(together.move_code, alone.move_code) << "position " << index << " depth " << depth;
      ASSERT_EQ(together.score, alone.score) << "position " << index << " depth " << depth;
      if (together.principal_variation_length > 0) {
        // The line is the chosen move's, from the thread that found it.
        EXPECT_EQ(together.principal_variation[0], together.move_code) << "position " << index;
        ++chosen;
      }
    }
    EXPECT_GT(chosen, 60) << helper_count << " helpers";
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
