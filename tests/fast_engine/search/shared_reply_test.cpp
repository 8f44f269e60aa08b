// A reply shared between the children of a node, against playing the
// child's move and then the reply: wherever the reply is said to hold after
// the move, it gives no check, it is legal unless the move gave check, and
// the evaluation after both is the one after the move plus the change worked
// out on the node's position.
#include <gtest/gtest.h>

#include "eval/evaluation.h"
#include "fast_engine/engine_test_positions.h"
#include "fast_engine/evaluation/unplayed_scorer.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/moves/move_legality.h"
#include "fast_engine/position/attacks.h"
#include "fast_engine/position/make_move.h"
#include "fast_engine/search/shared_reply.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

std::int32_t evaluate_from_scratch(const fe::Position& fast) {
  Position position;
  fe::store_position(fast, position.board.data(), position.hand.data());
  return evaluate_board(position.board.data(), position.hand.data());
}

bool is_king_move(const fe::Position& fast, fe::Move move) {
  return !fe::is_drop(move) &&
         fe::kind_of(fast.cells[fe::kPaddedSquare[fe::origin_of(move)]]) == kKing;
}

TEST(SharedReply, AgreesWithPlayingTheMoveAndTheReply) {
  std::mt19937 rng(83);
  int held = 0;
  int declined = 0;
  int with_king_move = 0;
  for (int i = 0; i < 400; ++i) {
    LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    fe::Position& fast = loaded.fast;
    const fe::Side side = loaded.side;
    const fe::Side replier = fe::other(side);
    fe::Move replies[fe::kMaxMoves];
    const int reply_count = fe::generate_legal_moves(fast, replier, replies);
    fe::UnplayedScorer scorer(fast);
    fe::SharedReply shared;
    for (int r = 0; r < reply_count; r += 5) {
      shared.aim(scorer, fast, replier, replies[r]);
      const fe::Move reply = shared.reply();
      if (reply == fe::kNoMove) continue;
      for (const fe::Move move : loaded.moves) {
        if (!shared.holds_after(move)) {
          ++declined;
          continue;
        }
        ++held;
        with_king_move += is_king_move(fast, move) || is_king_move(fast, reply);
        const auto where = [&] {
          return ::testing::Message() << "position " << i << " move " << fe::move_code_of(move)
                                      << " reply " << fe::move_code_of(reply);
        };
        fe::UndoRecord move_undo;
        fe::make_move(fast, move, side, move_undo);
        const bool replier_in_check = fe::in_check(fast, replier);
        const std::int32_t after_move = evaluate_from_scratch(fast);
        if (fe::is_legal_move(fast, replier, reply, replier_in_check)) {
          fe::UndoRecord reply_undo;
          fe::make_move(fast, reply, replier, reply_undo);
          EXPECT_FALSE(fe::in_check(fast, side)) << where();
          EXPECT_EQ(after_move + shared.change(), evaluate_from_scratch(fast)) << where();
          fe::unmake_move(fast, reply, replier, reply_undo);
        } else {
          EXPECT_TRUE(replier_in_check) << where();
        }
        fe::unmake_move(fast, move, side, move_undo);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
  EXPECT_GT(held, 10000);
  EXPECT_GT(declined, 10000);
  EXPECT_GT(with_king_move, 100);
}

}  // namespace
}  // namespace m_shougi_ai::testing
