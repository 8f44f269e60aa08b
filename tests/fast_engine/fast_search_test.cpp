// The fast search chooses what the straightforward search chooses: the same
// move code and the same score, on thousands of positions of every kind and
// both sides to move. Also: the routing of positions the fast engine does
// not model, the stop request, the principal variation, and a deep search on
// a thread with a small stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>

#include "fast_engine/engine_test_positions.h"
#include "fast_engine/fast_search.h"
#include "fast_engine/position/make_move.h"
#include "move_choice/best_move.h"
#include "rules/rules.h"
#include "search/search.h"
#include "support/thread_stack.h"

namespace m_shougi_ai::testing {
namespace {

RootResult fast_search(const Position& position, int depth) {
  SearchContext context;
  return fast_engine::fast_search_root(position.board.data(), position.hand.data(),
                                       position.side_to_move, depth, context);
}

RootResult straightforward_search(const Position& position, int depth) {
  SearchContext context;
  return straightforward_search_root(position.board.data(), position.hand.data(),
                                     position.side_to_move, depth, context);
}

bool is_mate_score(std::int32_t score) {
  const std::int32_t magnitude = score < 0 ? -score : score;
  return magnitude >= kMateBase && magnitude < kInfiniteScore;
}

// What the compared positions covered, so that a generator gone dull shows.
// (The special codes seldom come up in random positions: SpecialCodesAndKnownAnswers
// pins them.)
struct Coverage {
  int in_check = 0;
  int mates = 0;
  int mates_at_the_leaves = 0;  // at depth 3: mates in two moves
  int skipped_checks = 0;
};

void compare_on(const Position& position, int depth, Coverage* coverage = nullptr,
                bool probe_skipped_checks = false) {
  const RootResult expected = straightforward_search(position, depth);
  const RootResult actual = fast_search(position, depth);
  ASSERT_EQ(actual.move_code, expected.move_code)
      << "depth " << depth << " side " << position.side_to_move;
  ASSERT_EQ(actual.score, expected.score) << "depth " << depth;
  if (coverage == nullptr) return;
  coverage->in_check += side_to_move_in_check(position);
  coverage->mates += is_mate_score(expected.score);
  coverage->mates_at_the_leaves += expected.score == kMateBase || expected.score == -kMateBase;
  if (probe_skipped_checks) coverage->skipped_checks += reply_has_skipped_check(position);
}

// Depth 3 of the straightforward search on a full middlegame takes a good
// part of a second: there, short games and smaller endgames only.
Position position_for_depth(std::mt19937& rng, int depth, int index) {
  if (depth < 3) return random_search_position(rng, index);
  if (index % 25 == 0) return random_played_position(rng, 12);
  if (index % 16 == 1) return random_endgame(rng, 5);
  return random_search_position(rng, index % 4 == 0 || index % 4 == 1 ? 2 : index);
}

TEST(FastSearch, SameChoiceAsTheStraightforwardSearch) {
  std::mt19937 rng(41);
  const int counts[] = {0, 1200, 600, 100};
  for (int depth = 1; depth <= 3; ++depth) {
    Coverage coverage;
    for (int i = 0; i < counts[depth]; ++i) {
      compare_on(position_for_depth(rng, depth, i), depth, &coverage, depth == 2 && i % 16 == 2);
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(coverage.in_check, counts[depth] / 50) << "depth " << depth;
    EXPECT_GT(coverage.mates, counts[depth] / 50) << "depth " << depth;
    if (depth == 2) {
      EXPECT_GT(coverage.skipped_checks, 0);
    }
    if (depth == 3) {
      EXPECT_GT(coverage.mates_at_the_leaves, 0);
    }
  }
}

// The straightforward search takes seconds to minutes at depth 5 on a full
// board or on an endgame with full hands: here attacks on a king, refused
// pawn-drop mates and endgames with few pieces in hand.
Position long_position(std::mt19937& rng, int index) {
  switch (index % 3) {
    case 0: return random_pawn_drop_mate_refusal(rng);
    case 1: return random_light_endgame(rng, 6);
    default: return random_king_attack(rng);
  }
}

TEST(FastSearchLong, SameChoiceAtDepthsFourAndFive) {
  std::mt19937 rng(42);
  const int counts[] = {0, 0, 0, 0, 300, 150};
  for (int depth = 4; depth <= 5; ++depth) {
    Coverage coverage;
    for (int i = 0; i < counts[depth]; ++i) {
      compare_on(long_position(rng, i), depth, &coverage);
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(coverage.mates, counts[depth] / 50) << "depth " << depth;
  }
}

RootResult fast_search_without(const Position& position, int depth,
                               const fast_engine::Refinement& refinement) {
  fast_engine::SearchFeatures features;
  features.*refinement.enabled = false;
  SearchContext context;
  return fast_engine::fast_search_root(position.board.data(), position.hand.data(),
                                       position.side_to_move, depth, context, features);
}

// Each refinement turned off on its own, against the straightforward search,
// at the first two depths where the refinement changes what the search does.
void compare_each_refinement_off(int first_seed, const int (&counts)[5]) {
  std::mt19937 rng(first_seed);
  for (int depth = 2; depth <= 4; ++depth) {
    for (int i = 0; i < counts[depth]; ++i) {
      const Position position =
          depth < 4 ? position_for_depth(rng, depth, i) : long_position(rng, i);
      const RootResult expected = straightforward_search(position, depth);
      for (const fast_engine::Refinement& refinement : fast_engine::kRefinements) {
        if (depth < refinement.first_depth || depth > refinement.first_depth + 1) continue;
        const RootResult actual = fast_search_without(position, depth, refinement);
        ASSERT_EQ(actual.move_code, expected.move_code)
            << refinement.name << " off, depth " << depth << ", position " << i;
        ASSERT_EQ(actual.score, expected.score)
            << refinement.name << " off, depth " << depth << ", position " << i;
      }
    }
  }
}

TEST(FastSearch, EachRefinementOffAgreesWithTheStraightforwardSearch) {
  compare_each_refinement_off(68, {0, 0, 30, 8, 0});
}

TEST(FastSearchLong, EachRefinementOffAgreesWithTheStraightforwardSearch) {
  compare_each_refinement_off(69, {0, 0, 200, 60, 12});
}

// Deeper than the straightforward search can go, each refinement turned off
// on its own gives the same move and score as the search with all of them.
TEST(FastSearchDeep, EachRefinementOffGivesTheSameAnswerAtDepthsSixAndSeven) {
  std::mt19937 rng(67);
  const int counts[] = {0, 0, 0, 0, 0, 0, 6, 2};
  for (int depth = 6; depth <= 7; ++depth) {
    for (int i = 0; i < counts[depth]; ++i) {
      const Position position = long_position(rng, i);
      const RootResult all_on = fast_search(position, depth);
      for (const fast_engine::Refinement& refinement : fast_engine::kRefinements) {
        const RootResult without = fast_search_without(position, depth, refinement);
        ASSERT_EQ(all_on.move_code, without.move_code)
            << refinement.name << " off, depth " << depth << ", position " << i;
        ASSERT_EQ(all_on.score, without.score)
            << refinement.name << " off, depth " << depth << ", position " << i;
      }
    }
  }
}

Position from_board(const Board& board, int side_to_move, Hand hand = Hand{}) {
  Position position;
  position.board = board;
  position.hand = hand;
  position.side_to_move = side_to_move;
  return position;
}

// Positions whose answers are the special codes, and positions with exact
// known answers, for both sides (the mirror image has the mirrored answer).
TEST(FastSearch, SpecialCodesAndKnownAnswers) {
  Hand gold{};
  gold[kGold] = 1;
  struct Case {
    Position position;
    int depth;
  };
  const Case cases[] = {
      // The only move checks onto a square the king reaches: -9900 at depth 3.
      {from_board(board_with({{80, 8}, {65, 1}, {61, -5}, {69, -5}, {29, -8}}), kPlayer1), 3},
      {from_board(board_with({{80, 8}, {65, 1}, {61, -5}, {69, -5}, {29, -8}}), kPlayer1), 2},
      {from_board(board_with({{80, 8}, {56, 1}, {61, -5}, {69, -5}, {38, -8}}), kPlayer1), 2},
      // No legal move and not in check; checkmated.
      {from_board(board_with({{80, 8}, {61, -5}, {69, -5}, {4, -8}}), kPlayer1), 2},
      {from_board(board_with({{0, -8}, {4, -7}, {66, 1}, {68, 1}, {75, 2}, {77, 2}, {76, 8}}),
                  kPlayer1),
       3},
      // Mate in one that an inner node would skip but the root finds; gold drop mate.
      {from_board(board_with({{4, -8}, {21, 5}, {22, 1}, {76, 8}}), kPlayer1), 1},
      {from_board(board_with({{4, -8}, {21, 5}, {22, 1}, {76, 8}}), kPlayer1), 3},
      {from_board(board_with({{4, -8}, {22, 1}, {76, 8}}), kPlayer1, gold), 1},
      {from_board(board_with({{4, -8}, {22, 1}, {76, 8}}), kPlayer1, gold), 4},
      // Bare kings: every move scores 0.
      {from_board(board_with({{76, 8}, {4, -8}}), kPlayer1), 1},
      {from_board(board_with({{76, 8}, {4, -8}}), kPlayer2), 3},
      {from_board(start_board(), kPlayer1), 2},
  };
  for (const Case& c : cases) {
    for (const Position& position : {c.position, mirrored(c.position)}) {
      const RootResult expected = straightforward_search(position, c.depth);
      const RootResult actual = fast_search(position, c.depth);
      EXPECT_EQ(actual.move_code, expected.move_code) << "depth " << c.depth;
      EXPECT_EQ(actual.score, expected.score) << "depth " << c.depth;
    }
  }
  EXPECT_EQ(fast_search(cases[0].position, 3).move_code, kNothingBeatBoundCode);
  EXPECT_EQ(fast_search(cases[3].position, 2).move_code, kNoLegalMoveCode);
  EXPECT_EQ(fast_search(cases[5].position, 1).move_code, 211300);
}

// Hand counts the rules only count with: negative ones (no drop, yet
// material), large ones, and slots 0 and 8 that nothing reads.
TEST(FastSearch, UnusualHandCountsGiveTheSameChoice) {
  std::mt19937 rng(46);
  const Cell counts[] = {-1000, -3, -1, 0, 0, 0, 1, 1000};
  for (int i = 0; i < 120; ++i) {
    Position position = random_endgame(rng, 3);
    for (int slot = 0; slot < kHandSlots; ++slot) {
      position.hand[slot] = counts[std::uniform_int_distribution<int>(0, 7)(rng)];
    }
    ASSERT_TRUE(is_modelled(position));
    compare_on(position, i % 4 == 0 ? 2 : 1);
    if (HasFatalFailure()) return;
  }
}

// Swapping the sides negates the score. (The move may differ where moves
// tie: list order runs the other way on the mirrored board.)
TEST(FastSearch, MirroredPositionGetsTheNegatedScore) {
  std::mt19937 rng(43);
  for (int i = 0; i < 300; ++i) {
    const Position position = random_search_position(rng, i);
    const int depth = 1 + i % 3;
    EXPECT_EQ(fast_search(mirrored(position), depth).score, -fast_search(position, depth).score);
  }
}

// Unmodelled positions (no-piece codes, a missing or second king, the side not
// to move in check, huge hands) reach the straightforward search unchanged.
TEST(FastSearch, UnmodelledPositionsTakeTheStraightforwardPath) {
  std::vector<Position> positions = {
      from_board(board_with({{76, 8}, {58, 1}, {4, -8}, {40, -20}}), kPlayer1),
      from_board(board_with({{76, 8}, {58, 9}, {4, -8}}), kPlayer2),
      from_board(board_with({{76, 8}, {58, 1}}), kPlayer1),
      from_board(board_with({{10, 8}, {76, 8}, {4, -8}, {30, -5}}), kPlayer2),
      from_board(board_with({{76, 8}, {67, -5}, {4, -8}}), kPlayer2),
  };
  Hand huge{};
  huge[kRook] = 5000;
  positions.push_back(from_board(board_with({{76, 8}, {4, -8}}), kPlayer1, huge));
  for (const Position& position : positions) {
    EXPECT_FALSE(is_modelled(position));
    for (int depth = 1; depth <= 2; ++depth) {
      SearchContext context;
      const RootResult routed = search_root(position.board.data(), position.hand.data(),
                                            position.side_to_move, depth, context);
      const RootResult expected = straightforward_search(position, depth);
      EXPECT_EQ(routed.move_code, expected.move_code);
      EXPECT_EQ(routed.score, expected.score);
    }
  }
  Position start = from_board(start_board(), kPlayer1);
  EXPECT_TRUE(is_modelled(start));
}

TEST(FastSearch, GetBestMoveUsesTheFastSearch) {
  std::mt19937 rng(44);
  for (int i = 0; i < 100; ++i) {
    const Position position = random_search_position(rng, i);
    EXPECT_EQ(
        get_best_move(position.board.data(), position.hand.data(), position.side_to_move, 2, 2),
        straightforward_search(position, 2).move_code);
  }
}

// The principal variation starts with the chosen move and is a line of legal moves.
TEST(FastSearch, PrincipalVariationIsPlayable) {
  std::mt19937 rng(45);
  for (int i = 0; i < 100; ++i) {
    Position position = random_search_position(rng, i);
    const RootResult result = fast_search(position, 3);
    if (result.move_code == kNoLegalMoveCode || result.move_code == kNothingBeatBoundCode) continue;
    ASSERT_GE(result.principal_variation_length, 1);
    EXPECT_EQ(result.principal_variation[0], result.move_code);
    EXPECT_LE(result.principal_variation_length, 3);
    for (int ply = 0; ply < result.principal_variation_length; ++ply) {
      const std::int32_t code = result.principal_variation[ply];
      MoveList moves;
      generate_all_legal_moves(position.board.data(), position.hand.data(), position.side_to_move,
                               moves);
      int found = -1;
      for (int m = 0; m < moves.move_count; ++m) {
        if (encode_move(moves.from_list[m], moves.to_list[m], moves.drop_list[m]) == code)
          found = m;
      }
      ASSERT_GE(found, 0) << "ply " << ply;
      Position next;
      make_move(position.board.data(), position.hand.data(), moves.from_list[found],
                moves.to_list[found], moves.drop_list[found], position.side_to_move,
                next.board.data(), next.hand.data());
      next.side_to_move = opponent_of(position.side_to_move);
      position = next;
    }
  }
}

TEST(FastSearch, StopRequestEndsTheSearchAndNodesAreCounted) {
  const Position start = from_board(start_board(), kPlayer1);
  std::atomic<bool> stop{true};
  SearchContext stopped_context;
  stopped_context.stop_request = &stop;
  fast_engine::fast_search_root(start.board.data(), start.hand.data(), kPlayer1, 12,
                                stopped_context);
  EXPECT_TRUE(stopped_context.stopped);

  SearchContext context;
  std::atomic<bool> no_stop{false};
  context.stop_request = &no_stop;
  fast_engine::fast_search_root(start.board.data(), start.hand.data(), kPlayer1, 3, context);
  EXPECT_FALSE(context.stopped);
  EXPECT_GT(context.nodes, 30u);
}

struct DeepSearch {
  Position position;
  int depth;
  RootResult result;
};

void* run_deep_search(void* argument) {
  auto* job = static_cast<DeepSearch*>(argument);
  SearchContext context;
  job->result = fast_engine::fast_search_root(job->position.board.data(), job->position.hand.data(),
                                              job->position.side_to_move, job->depth, context);
  return nullptr;
}

// Searches of depth 10 and 20 fit a 1 MiB thread stack (the default on Windows;
// sanitizer builds allow more, see support/thread_stack.h).
TEST(FastSearch, DeepSearchFitsASmallThreadStack) {
  // Kings alone repeat positions so often that the table carries the
  // search to the deepest depth the library allows, 20, at once.
  DeepSearch jobs[] = {
      {from_board(board_with({{76, 8}, {75, 5}, {4, -8}, {3, -5}}), kPlayer1), 10, {}},
      {from_board(board_with({{76, 8}, {4, -8}}), kPlayer1), kMaxSearchDepth, {}}};
  for (DeepSearch& job : jobs) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kSmallThreadStackBytes), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, run_deep_search, &job), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    EXPECT_NE(job.result.move_code, kNoLegalMoveCode) << "depth " << job.depth;
    EXPECT_NE(job.result.move_code, kNothingBeatBoundCode) << "depth " << job.depth;
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
