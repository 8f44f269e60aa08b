// The fast engine's position against the rules' mailbox: loading and storing,
// make_move against the rules' make_move, unmake_move restoring everything,
// the incremental key and material, the invariant check that debug builds run
// after every move, and perft from the start position.
#include <gtest/gtest.h>

#include <algorithm>

#include "fast_engine/engine_test_positions.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/position/make_move.h"
#include "fast_engine/position/position_invariants.h"
#include "rules/rules.h"

namespace m_shougi_ai::testing {
namespace {

using fast_engine::generate_legal_moves;
using fast_engine::kMaxMoves;
using fast_engine::Move;
using fast_engine::side_of_player;
using fast_engine::UndoRecord;

fast_engine::Position loaded(const Position& position) {
  fast_engine::Position fast;
  fast_engine::load_position(fast, position.board.data(), position.hand.data());
  return fast;
}

// Hand slots 0 and 8 are not part of a position.
Position stored(const fast_engine::Position& fast, int side_to_move) {
  Position position;
  fast_engine::store_position(fast, position.board.data(), position.hand.data());
  position.side_to_move = side_to_move;
  return position;
}

Position without_unused_slots(Position position) {
  position.hand[0] = position.hand[8] = 0;
  return position;
}

void expect_same_position(const Position& expected, const Position& actual) {
  EXPECT_EQ(expected.board, actual.board);
  EXPECT_EQ(without_unused_slots(expected).hand, without_unused_slots(actual).hand);
}

bool same_state(const fast_engine::Position& a, const fast_engine::Position& b) {
  return std::equal(std::begin(a.cells), std::end(a.cells), std::begin(b.cells)) &&
         a.hand == b.hand && a.king == b.king && a.key == b.key && a.material == b.material &&
         a.attack_balance == b.attack_balance && a.pawns_in_column == b.pawns_in_column &&
         a.piece_count == b.piece_count &&
         std::equal(std::begin(a.lines), std::end(a.lines), std::begin(b.lines));
}

TEST(FastPosition, LoadAndStoreRoundTrip) {
  std::mt19937 rng(5);
  for (int i = 0; i < 300; ++i) {
    const Position position = random_search_position(rng, i);
    expect_same_position(position, stored(loaded(position), position.side_to_move));
  }
}

// Every legal move of many positions: make_move gives what the rules' make_move
// gives (captures to hand, compulsory promotion), the key and material follow,
// and unmake_move restores the position exactly.
TEST(FastPosition, MakeMatchesRulesAndUnmakeRestores) {
  std::mt19937 rng(6);
  for (int i = 0; i < 400; ++i) {
    const Position position = random_search_position(rng, i);
    fast_engine::Position fast = loaded(position);
    const fast_engine::Position before = fast;
    const fast_engine::Side side = side_of_player(position.side_to_move);
    Move moves[kMaxMoves];
    const int count = generate_legal_moves(fast, side, moves);
    for (int m = 0; m < count; ++m) {
      const Move move = moves[m];
      const int from = fast_engine::is_drop(move) ? kNoSquare : fast_engine::origin_of(move);
      const int drop = fast_engine::is_drop(move) ? fast_engine::drop_kind_of(move) : 0;
      Position expected;
      make_move(position.board.data(), position.hand.data(), from,
                fast_engine::destination_of(move), drop, position.side_to_move,
                expected.board.data(), expected.hand.data());

      UndoRecord undo;
      fast_engine::make_move(fast, move, side, undo);
      expect_same_position(expected, stored(fast, 0));
      // Key, material, kings and pawn columns as a fresh load of the result has them.
      EXPECT_TRUE(same_state(loaded(expected), fast)) << "position " << i << " move " << m;
      fast_engine::unmake_move(fast, move, side, undo);
      ASSERT_TRUE(same_state(before, fast)) << "position " << i << " move " << m;
    }
  }
}

// Each kept value, put out of step with the cells, is named by the check.
TEST(FastPosition, InvariantCheckNamesTheValueOutOfStep) {
  using fast_engine::kFirst;
  using fast_engine::kSecond;
  std::mt19937 rng(7);
  const fast_engine::Position sound = loaded(random_search_position(rng, 3));
  ASSERT_EQ(fast_engine::invariant_fault(sound), nullptr);
  struct Breakage {
    const char* fault;
    void (*apply)(fast_engine::Position&);
  };
  const Breakage breakages[] = {
      {"walls or line occupancy", [](fast_engine::Position& p) { p.lines[0] ^= 1; }},
      {"walls or line occupancy",
       [](fast_engine::Position& p) {
         p.cells[fast_engine::padded_at(0)] = fast_engine::kEmptyCell;
       }},
      {"king squares", [](fast_engine::Position& p) { p.king[kSecond] = p.king[kFirst]; }},
      {"piece lists", [](fast_engine::Position& p) { --p.piece_count[kFirst]; }},
      {"pawns per column", [](fast_engine::Position& p) { ++p.pawns_in_column[kSecond][4]; }},
      {"hash key", [](fast_engine::Position& p) { ++p.key; }},
      {"material", [](fast_engine::Position& p) { p.material += 10; }},
      {"attack balance", [](fast_engine::Position& p) { --p.attack_balance; }},
  };
  for (const Breakage& breakage : breakages) {
    fast_engine::Position broken = sound;
    breakage.apply(broken);
    const char* fault = fast_engine::invariant_fault(broken);
    ASSERT_NE(fault, nullptr) << breakage.fault;
    EXPECT_STREQ(fault, breakage.fault);
  }
  fast_engine::Position stale_balance = sound;
  ++stale_balance.attack_balance;
  EXPECT_EQ(fast_engine::invariant_fault(stale_balance, false), nullptr);
}

// Checking builds stop on a move that no legal move list holds, naming the
// broken precondition; Release builds trust their callers.
TEST(FastPosition, CheckingBuildsStopOnAnIllegalMove) {
#ifdef SHOUGI_AI_SELF_CHECKS
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Position position;
  position.board = start_board();
  fast_engine::Position start = loaded(position);
  // Side 1 moving side 2's pawn from 3c to 3d.
  const fast_engine::Move theirs = fast_engine::board_move(square_at(2, 6), square_at(3, 6));
  fast_engine::UndoRecord undo;
  EXPECT_DEATH(fast_engine::make_move(start, theirs, fast_engine::kFirst, undo),
               "assertion failed: is_piece_of\\(moved, side\\)");
#else
  GTEST_SKIP() << "Release builds check no preconditions";
#endif
}

std::uint64_t perft(fast_engine::Position& position, fast_engine::Side side, int depth) {
  Move moves[kMaxMoves];
  const int count = generate_legal_moves(position, side, moves);
  if (depth == 1) return count;
  std::uint64_t leaves = 0;
  for (int i = 0; i < count; ++i) {
    UndoRecord undo;
    fast_engine::make_move(position, moves[i], side, undo);
    leaves += perft(position, fast_engine::other(side), depth - 1);
    fast_engine::unmake_move(position, moves[i], side, undo);
  }
  return leaves;
}

TEST(FastPosition, PerftFromTheStart) {
  Position start;
  start.board = start_board();
  fast_engine::Position fast = loaded(start);
  const std::uint64_t expected[] = {30, 900, 25440, 718565};
  for (int depth = 1; depth <= 4; ++depth) {
    EXPECT_EQ(perft(fast, fast_engine::kFirst, depth), expected[depth - 1]) << "depth " << depth;
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
