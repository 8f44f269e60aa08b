// A move and a reply that the sibling refutation takes as touching nothing in
// common, played one after the other: the reply is still legal and gives no
// check, and the evaluation after both is the one it worked out unplayed.
#include <gtest/gtest.h>

#include "eval/evaluation.h"
#include "fast_engine/attacks.h"
#include "fast_engine/engine_test_positions.h"
#include "fast_engine/horizon_scorer.h"
#include "fast_engine/move_generation.h"
#include "fast_engine/move_legality.h"
#include "fast_engine/sibling_refutation.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

TEST(SiblingRefutation, AgreesWithPlayingBothMoves) {
  std::mt19937 rng(83);
  int applied = 0;
  int declined = 0;
  for (int i = 0; i < 400; ++i) {
    LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    fe::Position& fast = loaded.fast;
    const fe::Side side = loaded.side;
    const fe::Side enemy = fe::other(side);
    fe::Move replies[fe::kMaxMoves];
    const int reply_count = fe::generate_legal_moves(fast, enemy, replies);
    fe::HorizonScorer scorer(fast);
    for (int r = 0; r < reply_count; r += 7) {
      fe::SiblingRefutation refutation(fast, side, replies[r], scorer);
      const fe::Move reply = refutation.reply();
      if (reply == fe::kNoMove) continue;
      for (const fe::Move move : loaded.moves) {
        std::int32_t predicted;
        if (!refutation.evaluation_after_both(move, scorer.gives_check(move, side), predicted)) {
          ++declined;
          continue;
        }
        ++applied;
        fe::UndoRecord move_undo;
        fe::make_move(fast, move, side, move_undo);
        ASSERT_FALSE(fe::in_check(fast, enemy)) << "position " << i;
        ASSERT_TRUE(fe::is_legal_move(fast, enemy, reply, false))
            << "position " << i << " move " << fe::move_code_of(move) << " reply "
            << fe::move_code_of(reply);
        fe::UndoRecord reply_undo;
        fe::make_move(fast, reply, enemy, reply_undo);
        ASSERT_FALSE(fe::in_check(fast, side))
            << "position " << i << " move " << fe::move_code_of(move) << " reply "
            << fe::move_code_of(reply);
        Position after;
        fe::store_position(fast, after.board.data(), after.hand.data());
        ASSERT_EQ(predicted, evaluate_board(after.board.data(), after.hand.data()))
            << "position " << i << " move " << fe::move_code_of(move) << " reply "
            << fe::move_code_of(reply);
        fe::unmake_move(fast, reply, enemy, reply_undo);
        fe::unmake_move(fast, move, side, move_undo);
      }
    }
  }
  EXPECT_GT(applied, 20000);
  EXPECT_GT(declined, 20000);  // pairs that share a line are declined
}

}  // namespace
}  // namespace m_shougi_ai::testing
