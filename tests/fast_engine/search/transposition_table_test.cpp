// The table packs an entry into twelve bytes: what a probe returns must be
// what was stored for that key and depth, whatever the value's sign and
// size, the move and the bound, in a table that stores far more than it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "fast_engine/search/transposition_table.h"
#include "search_common/scores.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

struct Stored {
  std::int32_t value;
  fe::Bound bound;
  fe::Move move;
};

// Random keys at few depths into 64 buckets (320 entries); every probe
// either finds nothing or the last thing stored for its key and depth, and
// the entry just stored is always found. Keys come back often enough that
// entries are overwritten in place as well.
TEST(TranspositionTable, AProbeReturnsWhatWasStoredForItsKeyAndDepth) {
  std::vector<fe::TableBucket> buckets(64);
  fe::TranspositionTable table(buckets.data(), buckets.size());
  table.clear();
  std::mt19937_64 rng(41);
  std::vector<std::uint64_t> keys(600);
  for (std::uint64_t& key : keys) key = rng();
  std::uniform_int_distribution<std::size_t> any_key(0, keys.size() - 1);
  std::uniform_int_distribution<int> any_depth(1, fe::TranspositionTable::kMaxStoredDepth);
  std::uniform_int_distribution<std::int32_t> any_value(-kInfiniteScore, kInfiniteScore);
  std::uniform_int_distribution<int> any_bound(1, 3);
  std::uniform_int_distribution<int> any_move(0, 0xffff);  // kNoMove included
  const std::int32_t extremes[] = {-kInfiniteScore, kInfiniteScore, -1, 0, 1};

  std::map<std::pair<std::uint64_t, int>, Stored> last_stored;
  int found = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::uint64_t key = keys[any_key(rng)];
    const int depth = any_depth(rng) % 4 == 0 ? any_depth(rng) : 1 + round % 3;
    const std::int32_t value = round % 7 == 0 ? extremes[round % 5] : any_value(rng);
    const Stored stored{value, static_cast<fe::Bound>(any_bound(rng)),
                        static_cast<fe::Move>(any_move(rng))};
    table.store(key, depth, stored.value, stored.bound, stored.move);
    last_stored[{key, depth}] = stored;

    const fe::ProbeResult again = table.probe(key, depth);
    ASSERT_EQ(again.bound, stored.bound) << "round " << round;
    ASSERT_EQ(again.value, stored.value) << "round " << round;
    if (stored.move != fe::kNoMove) {
      ASSERT_EQ(again.best_move, stored.move) << "round " << round;
    }

    const std::uint64_t other_key = keys[any_key(rng)];
    const int other_depth = 1 + round % 3;
    const fe::ProbeResult other = table.probe(other_key, other_depth);
    if (other.bound == fe::Bound::kNone) continue;
    const auto known = last_stored.find({other_key, other_depth});
    ASSERT_NE(known, last_stored.end()) << "round " << round << ": found what was never stored";
    ASSERT_EQ(other.bound, known->second.bound) << "round " << round;
    ASSERT_EQ(other.value, known->second.value) << "round " << round;
    if (known->second.move != fe::kNoMove) {
      ASSERT_EQ(other.best_move, known->second.move) << "round " << round;
    }
    ++found;
  }
  // The table holds a fraction of what was stored: some probes find, most do not.
  EXPECT_GT(found, 500);
  EXPECT_LT(found, 15000);
}

}  // namespace
}  // namespace m_shougi_ai::testing
