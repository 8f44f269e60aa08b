// A transposition table kept from search to search, as the USI host keeps
// it across a game, holds only what stays true: every search with it
// chooses what a search with a fresh table chooses, with the same score,
// whatever positions and depths the earlier searches had. And the table
// makes room for the current search before it gives up what it found.
#include <gtest/gtest.h>

#include <vector>

#include "fast_engine/engine_test_positions.h"
#include "fast_engine/fast_search.h"
#include "position/move_code.h"
#include "rules/rules.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

class KeptTable {
 public:
  explicit KeptTable(std::size_t bucket_count)
      : buckets_(bucket_count), table_(buckets_.data(), bucket_count) {
    table_.clear();
  }
  // In two parts, as the USI host has it: the near part first.
  KeptTable(std::size_t near_bucket_count, std::size_t far_bucket_count)
      : buckets_(near_bucket_count + far_bucket_count),
        table_(buckets_.data(), near_bucket_count, buckets_.data() + near_bucket_count,
               far_bucket_count) {
    table_.clear();
  }
  fe::TranspositionTable& table() { return table_; }

 private:
  std::vector<fe::TableBucket> buckets_;
  fe::TranspositionTable table_;
};

RootResult search_with(const Position& position, int depth, fe::TranspositionTable* table) {
  SearchContext context;
  if (table == nullptr) {
    return fe::fast_search_root(position.board.data(), position.hand.data(), position.side_to_move,
                                depth, context);
  }
  return fe::fast_search_root(position.board.data(), position.hand.data(), position.side_to_move,
                              depth, context, *table);
}

// The position after the move a search answered.
Position after(const Position& position, std::int32_t code) {
  const bool drop = code < 0;
  const int from = drop ? kNoSquare : code / 10000;
  const int to = drop ? (-code - 10000) / 100 : code / 100 % 100;
  const int kind = drop ? -code % 100 : 0;
  Position next;
  make_move(position.board.data(), position.hand.data(), from, to, kind, position.side_to_move,
            next.board.data(), next.hand.data());
  next.side_to_move = opponent_of(position.side_to_move);
  return next;
}

bool game_goes_on(std::int32_t code) {
  return code != kNoLegalMoveCode && code != kNothingBeatBoundCode;
}

// Two games played side by side by the search itself, both searched with
// one kept table, at depths that change from move to move: a tiny table
// (every store replaces something), and one in two parts that keeps most
// of the game.
TEST(KeptTable, SameChoiceAsAFreshTableAcrossGames) {
  std::mt19937 rng(29);
  std::uniform_int_distribution<int> any_depth(1, 4);
  int searches = 0;
  KeptTable tables[] = {KeptTable(16), KeptTable(1 << 10, 1 << 13)};
  for (KeptTable& kept : tables) {
    for (int pair = 0; pair < 3; ++pair) {
      Position games[2] = {random_played_position(rng, 10), random_endgame(rng, 6)};
      for (int ply = 0; ply < 16; ++ply) {
        Position& game = games[ply % 2];
        if (!is_modelled(game)) continue;
        const int depth = any_depth(rng);
        const RootResult with_kept = search_with(game, depth, &kept.table());
        const RootResult fresh = search_with(game, depth, nullptr);
        ASSERT_EQ(with_kept.move_code, fresh.move_code) << "depth " << depth << " ply " << ply;
        ASSERT_EQ(with_kept.score, fresh.score) << "depth " << depth << " ply " << ply;
        ++searches;
        if (game_goes_on(fresh.move_code)) game = after(game, fresh.move_code);
      }
    }
  }
  EXPECT_GT(searches, 80);
}

fe::ProbeResult probe(fe::TranspositionTable& table, std::uint64_t key, int depth) {
  return table.probe(key, depth);
}

// One bucket of five entries: which entry a store replaces. The keys differ
// in their top bits, which an entry keeps (a one-bucket table chooses by none).
TEST(KeptTable, AnEarlierSearchsEntriesGiveWayFirst) {
  KeptTable kept(1);
  fe::TranspositionTable& table = kept.table();
  auto key = [](int number) { return std::uint64_t(number) << 40; };
  EXPECT_EQ(table.permille_full(), 0);
  for (int number = 1; number <= 5; ++number) {
    table.store(key(number), 4 + number, 100, fe::Bound::kExact, fe::kNoMove);
  }
  EXPECT_EQ(table.permille_full(), 1000);

  table.start_search();
  EXPECT_EQ(table.permille_full(), 0);
  EXPECT_EQ(probe(table, key(5), 9).bound,
            fe::Bound::kExact);  // used now: kept as the current search's
  EXPECT_EQ(table.permille_full(), 200);
  for (int number = 6; number <= 9; ++number) {
    table.store(key(number), 1, 100, fe::Bound::kLower, fe::kNoMove);
  }
  // The four that were not used gave way, although deeper.
  for (int number = 1; number <= 4; ++number) {
    EXPECT_EQ(probe(table, key(number), 4 + number).bound, fe::Bound::kNone) << number;
  }
  EXPECT_EQ(probe(table, key(5), 9).value, 100);
  EXPECT_EQ(table.permille_full(), 1000);

  // Within one search the shallowest gives way, and of those the one
  // stored first: not the entry stored just before.
  table.store(key(10), 2, 100, fe::Bound::kUpper, fe::kNoMove);
  table.store(key(11), 1, 100, fe::Bound::kUpper, fe::kNoMove);
  table.store(key(12), 1, 100, fe::Bound::kUpper, fe::kNoMove);
  EXPECT_EQ(probe(table, key(5), 9).bound, fe::Bound::kExact);
  EXPECT_EQ(probe(table, key(10), 2).bound, fe::Bound::kUpper);
  EXPECT_EQ(probe(table, key(11), 1).bound, fe::Bound::kUpper);
  EXPECT_EQ(probe(table, key(12), 1).bound, fe::Bound::kUpper);
  for (int number = 6; number <= 8; ++number) {
    EXPECT_EQ(probe(table, key(number), 1).bound, fe::Bound::kNone) << number;
  }
  EXPECT_EQ(probe(table, key(9), 1).bound, fe::Bound::kLower);
}

}  // namespace
}  // namespace m_shougi_ai::testing
