// The fast generator against the rules: the same moves in the same list
// order (once sorted), the same answer to "any legal move?", on positions of
// every kind, including refused pawn drops that would mate.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "fast_engine/engine_test_positions.h"
#include "fast_engine/moves/distant_checking_drops.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/attacks.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/position/make_move.h"
#include "fast_engine/search/move_ordering.h"
#include "support/rules_helpers.h"

namespace m_shougi_ai::testing {
namespace {

std::vector<Move> fast_legal_moves(const Position& position) {
  fast_engine::Position fast;
  fast_engine::load_position(fast, position.board.data(), position.hand.data());
  fast_engine::Move moves[fast_engine::kMaxMoves];
  const int count = fast_engine::generate_legal_moves(
      fast, fast_engine::side_of_player(position.side_to_move), moves);
  std::sort(moves, moves + count);
  std::vector<Move> listed;
  for (int i = 0; i < count; ++i) {
    const fast_engine::Move move = moves[i];
    if (fast_engine::is_drop(move)) {
      listed.push_back(
          {kNoSquare, fast_engine::destination_of(move), fast_engine::drop_kind_of(move)});
    } else {
      listed.push_back({fast_engine::origin_of(move), fast_engine::destination_of(move), 0});
    }
  }
  return listed;
}

bool fast_has_move(const Position& position, bool with_drops) {
  fast_engine::Position fast;
  fast_engine::load_position(fast, position.board.data(), position.hand.data());
  const fast_engine::Side side = fast_engine::side_of_player(position.side_to_move);
  return with_drops ? fast_engine::has_legal_move(fast, side)
                    : fast_engine::has_legal_board_move(fast, side);
}

TEST(FastMoveGeneration, SameMovesInListOrder) {
  std::mt19937 rng(21);
  int in_check = 0;
  int refused_mating_drops = 0;
  for (int i = 0; i < 3000; ++i) {
    const Position position =
        i % 10 == 9 ? random_pawn_drop_mate_refusal(rng) : random_search_position(rng, i);
    const std::vector<Move> expected =
        legal_moves(position.board, position.hand, position.side_to_move);
    ASSERT_EQ(fast_legal_moves(position), expected) << "position " << i;
    EXPECT_EQ(fast_has_move(position, true), !expected.empty());
    const bool any_board_move = std::any_of(
        expected.begin(), expected.end(), [](const Move& move) { return move.from != kNoSquare; });
    EXPECT_EQ(fast_has_move(position, false), any_board_move);
    in_check += side_to_move_in_check(position);
    refused_mating_drops += has_refused_mating_pawn_drop(position);
  }
  // The positions reached what matters here.
  EXPECT_GT(in_check, 100);
  EXPECT_GE(refused_mating_drops, 300);
}

// The captures and the quiet moves split the full list: each move in exactly
// one of them, captures exactly the moves onto an opposing piece.
TEST(FastMoveGeneration, CapturesAndQuietMovesSplitTheList) {
  std::mt19937 rng(23);
  int captures_seen = 0;
  for (int i = 0; i < 1500; ++i) {
    const LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    fast_engine::Position fast = loaded.fast;
    fast_engine::Move captures[fast_engine::kMaxMoves];
    fast_engine::Move quiet[fast_engine::kMaxMoves];
    const int capture_count = fast_engine::generate_legal_captures(fast, loaded.side, captures);
    const int quiet_count = fast_engine::generate_legal_quiet_moves(fast, loaded.side, quiet);
    for (int m = 0; m < capture_count; ++m) ASSERT_TRUE(fast_engine::is_capture(fast, captures[m]));
    for (int m = 0; m < quiet_count; ++m) ASSERT_FALSE(fast_engine::is_capture(fast, quiet[m]));
    std::vector<fast_engine::Move> both(captures, captures + capture_count);
    both.insert(both.end(), quiet, quiet + quiet_count);
    std::sort(both.begin(), both.end());
    std::vector<fast_engine::Move> all = loaded.moves;
    std::sort(all.begin(), all.end());
    ASSERT_EQ(both, all) << "position " << i;
    captures_seen += capture_count;
  }
  EXPECT_GT(captures_seen, 2000);
}

// With drops of every kind limited to those that check, the list is the
// full list less the drops that give no check, in the same order (the last
// ply scores its moves in the order generated): the caller's bound covers
// the rest.
TEST(FastMoveGeneration, DropsLimitedToChecksAreExactlyTheChecks) {
  std::mt19937 rng(29);
  int left_out = 0;
  int kept_checks = 0;
  for (int i = 0; i < 1500; ++i) {
    const LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    fast_engine::Position fast = loaded.fast;
    const fast_engine::Side side = loaded.side;
    fast_engine::Move all[fast_engine::kMaxMoves];
    fast_engine::Move limited[fast_engine::kMaxMoves];
    const int all_count = fast_engine::generate_legal_quiet_moves(fast, side, all);
    const int limited_count = fast_engine::generate_legal_quiet_moves(fast, side, limited, ~0u);
    std::vector<fast_engine::Move> expected;
    for (int m = 0; m < all_count; ++m) {
      const fast_engine::Move move = all[m];
      fast_engine::UndoRecord undo;
      fast_engine::make_move(fast, move, side, undo);
      const bool checks = fast_engine::in_check(fast, fast_engine::other(side));
      fast_engine::unmake_move(fast, move, side, undo);
      const bool kept = !fast_engine::is_drop(move) || checks;
      if (kept) expected.push_back(move);
      left_out += !kept;
      kept_checks += kept && fast_engine::is_drop(move);
    }
    ASSERT_EQ(std::vector<fast_engine::Move>(limited, limited + limited_count), expected)
        << "position " << i;
  }
  EXPECT_GT(left_out, 10000);  // a limit that leaves nothing out would be no limit
  EXPECT_GT(kept_checks, 1000);
}

// The drops the search tries first for their checks are exactly the legal
// drops that check the enemy king from a square not next to it (a piece
// next to the king can always be taken by it: the search skips such checks).
TEST(FastMoveGeneration, DistantCheckingDropsAreExactlyTheChecksFromAfar) {
  std::mt19937 rng(31);
  int positions_with_drops = 0;
  int distant = 0;
  int next_to_king = 0;
  for (int i = 0; i < 3000; ++i) {
    const LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    fast_engine::Position fast = loaded.fast;
    const fast_engine::Side side = loaded.side;
    if (fast_engine::in_check(fast, side)) continue;
    const fast_engine::PaddedSquare enemy_king = fast.king[fast_engine::other(side)];
    std::vector<fast_engine::Move> expected;
    for (const fast_engine::Move move : loaded.moves) {
      if (!fast_engine::is_drop(move)) continue;
      fast_engine::UndoRecord undo;
      fast_engine::make_move(fast, move, side, undo);
      const bool checks = fast_engine::in_check(fast, fast_engine::other(side));
      fast_engine::unmake_move(fast, move, side, undo);
      if (!checks) continue;
      const fast_engine::PaddedSquare to =
          fast_engine::kPaddedSquare[fast_engine::destination_of(move)];
      if (fast_engine::king_distance(to, enemy_king) == 1) {
        ++next_to_king;
      } else {
        expected.push_back(move);
      }
    }
    fast_engine::Move drops[fast_engine::kMaxDistantCheckingDrops];
    const int count = fast_engine::generate_distant_checking_drops(fast, side, drops);
    std::vector<fast_engine::Move> generated(drops, drops + count);
    std::sort(generated.begin(), generated.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(generated, expected) << "position " << i;
    distant += count;
    positions_with_drops += count > 0;
  }
  // Knights, lances, bishops and rooks from afar all met, and the checks next to the king too.
  EXPECT_GT(positions_with_drops, 300);
  EXPECT_GT(distant, 3000);
  EXPECT_GT(next_to_king, 1000);
}

TEST(FastMoveGeneration, StartPositionForBothSides) {
  Position start;
  start.board = start_board();
  EXPECT_EQ(fast_legal_moves(start), legal_moves(start.board, Hand{}, kPlayer1));
  start.side_to_move = kPlayer2;
  EXPECT_EQ(fast_legal_moves(start), legal_moves(start.board, Hand{}, kPlayer2));
}

}  // namespace
}  // namespace m_shougi_ai::testing
