// The transposition table: the search's memory of positions it has searched,
// kept in entries the caller provides (get_best_move: its own frame; the USI
// host: the heap, across the moves of a game). A stored value belongs to one
// position, side to move and exact remaining depth (a value depends on the
// depth through the mate scores and where the leaves lie), with the kind of
// bound a fail-soft search proved about it. Nothing else enters a value:
// not the root it was searched from, nor the window, nor the move number.
// So a value stays true for as long as the entry lives, also in a later
// search of another root. The best move of a position is offered for
// ordering at any depth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fast_engine/board/move.h"
#include "position/assertions.h"

namespace m_shougi_ai::fast_engine {

enum class Bound : std::uint8_t { kNone = 0, kUpper = 1, kLower = 2, kExact = 3 };

struct TableEntry {
  std::uint64_t key;
  std::int32_t value;
  Move best_move;
  std::uint8_t depth;
  // The bound in the low two bits, above them the search that stored or
  // last used the entry (its generation, counted modulo kGenerations).
  std::uint8_t bound_and_generation;

  static constexpr int kBoundBits = 2;
  static constexpr int kGenerations = 1 << (8 - kBoundBits);

  Bound bound() const { return static_cast<Bound>(bound_and_generation & 3); }
  int generation() const { return bound_and_generation >> kBoundBits; }
};
static_assert(sizeof(TableEntry) == 16);

// What a probe learned: a value usable at this depth (when bound is not
// kNone) and a move to try first (kNoMove when none is known).
struct ProbeResult {
  Bound bound = Bound::kNone;
  std::int32_t value = 0;
  Move best_move = kNoMove;
};

class TranspositionTable {
 public:
  static constexpr int kBucketSize = 4;
  static constexpr int kMaxStoredDepth = 255;

  // Entries of this remaining depth or less go to the near part of a
  // table in two parts.
  static constexpr int kNearDepth = 2;

  // Works in `bucket_count` buckets of kBucketSize entries at `entries`,
  // which the caller owns; the count must be a power of two. The entries
  // are taken as they are: clear() them unless they hold a table already.
  // A copy works in the same entries, for the same search: the searcher
  // keeps one of its own, a step closer than its caller's.
  TranspositionTable(TableEntry* entries, std::size_t bucket_count)
      : near_(entries, bucket_count), far_(near_) {}

  // A table in two parts: the entries of depth kNearDepth and less (nine in
  // ten of all probes and stores, the nodes near the leaves) in a part small
  // enough to stay in the processor's cache, the deeper ones in a large
  // part whose every probe may wait for the memory. A position's entries
  // at other depths offer their best move only from the same part.
  TranspositionTable(TableEntry* near_entries, std::size_t near_bucket_count,
                     TableEntry* far_entries, std::size_t far_bucket_count)
      : near_(near_entries, near_bucket_count), far_(far_entries, far_bucket_count) {}

  // The entries of the far part (the whole of a table in one part).
  std::size_t entry_count() const { return far_.entry_count(); }

  void clear() {
    near_.clear();
    if (far_.entries != near_.entries) far_.clear();
    generation_ = 0;
  }

  // A new search begins: what earlier ones stored stays, and is the first
  // to give way to what this one stores.
  void start_search() { generation_ = (generation_ + 1) % TableEntry::kGenerations; }

  // Entries of the current search per thousand, counted over the first
  // thousand of the far part (or all, in a smaller one): what USI reports
  // as hashfull.
  int permille_full() const {
    const std::size_t counted = entry_count() < 1000 ? entry_count() : 1000;
    std::size_t current = 0;
    for (std::size_t i = 0; i < counted; ++i) {
      const TableEntry& entry = far_.entries[i];
      if (entry.bound() != Bound::kNone && entry.generation() == generation_) ++current;
    }
    return static_cast<int>(current * 1000 / counted);
  }

  ProbeResult probe(std::uint64_t key, int depth) {
    ProbeResult result;
    int hint_depth = -1;
    TableEntry* bucket = part_for(depth).bucket_of(key);
    for (int i = 0; i < kBucketSize; ++i) {
      TableEntry& entry = bucket[i];
      if (entry.bound() == Bound::kNone || entry.key != key) continue;
      if (entry.depth == depth) {
        result.bound = entry.bound();
        result.value = entry.value;
        if (entry.best_move != kNoMove) result.best_move = entry.best_move;
        if (entry.generation() != generation_) mark_current(entry);
        return result;
      }
      if (entry.best_move != kNoMove && entry.depth > hint_depth) {
        hint_depth = entry.depth;
        result.best_move = entry.best_move;
      }
    }
    return result;
  }

  // Asks the memory for the bucket of `key` ahead of a probe at `depth`.
  void prefetch(std::uint64_t key, int depth) const {
    __builtin_prefetch(part_for(depth).bucket_of(key));
  }

  // Keeps the entry of the same position and depth, else an empty one, else
  // replaces the one least worth keeping: the shallowest (its subtree was
  // the cheapest to search), counting an earlier search's entries as
  // shallower by kDepthPerGeneration for every search since.
  void store(std::uint64_t key, int depth, std::int32_t value, Bound bound, Move best_move) {
    SHOUGI_AI_ASSERT(depth >= 1 && bound != Bound::kNone);
    if (depth > kMaxStoredDepth) return;
    TableEntry* bucket = part_for(depth).bucket_of(key);
    // The victim's worth is worked out again for every entry: kept in a
    // variable instead, the same loop measured 3% slower at depth 6 (10% on
    // endgame-d of bench/positions.txt) with GCC 12.
    TableEntry* victim = &bucket[0];
    for (int i = 0; i < kBucketSize; ++i) {
      TableEntry& entry = bucket[i];
      if (entry.bound() == Bound::kNone || (entry.key == key && entry.depth == depth)) {
        victim = &entry;
        break;
      }
      if (worth(entry) < worth(*victim)) victim = &entry;
    }
    *victim = TableEntry{key, value, best_move, static_cast<std::uint8_t>(depth),
                         packed(bound, generation_)};
  }

 private:
  static constexpr int kDepthPerGeneration = 8;

  static std::uint8_t packed(Bound bound, int generation) {
    return static_cast<std::uint8_t>(generation << TableEntry::kBoundBits |
                                     static_cast<int>(bound));
  }
  void mark_current(TableEntry& entry) const {
    entry.bound_and_generation = packed(entry.bound(), generation_);
  }
  int worth(const TableEntry& entry) const {
    const int age = (generation_ - entry.generation()) & (TableEntry::kGenerations - 1);
    return entry.depth - kDepthPerGeneration * age;
  }

  struct Part {
    Part(TableEntry* part_entries, std::size_t bucket_count)
        : entries(part_entries), bucket_mask(bucket_count - 1) {
      SHOUGI_AI_ASSERT(bucket_count > 0 && (bucket_count & (bucket_count - 1)) == 0);
    }
    std::size_t entry_count() const { return (bucket_mask + 1) * kBucketSize; }
    void clear() { std::memset(entries, 0, entry_count() * sizeof(TableEntry)); }
    TableEntry* bucket_of(std::uint64_t key) const {
      return &entries[static_cast<std::size_t>(key & bucket_mask) * kBucketSize];
    }

    TableEntry* entries;
    std::size_t bucket_mask;
  };
  const Part& part_for(int depth) const { return depth <= kNearDepth ? near_ : far_; }

  Part near_;
  Part far_;
  int generation_ = 0;
};

// The table of one search call, in the caller's frame: 8192 buckets of four
// entries, 512 KiB, as large as the 1 MiB thread stack that a search of
// depth 20 must fit in allows. Starts empty.
class FrameTable {
 public:
  static constexpr std::size_t kBucketCount = 8192;

  FrameTable() { table_.clear(); }
  TranspositionTable& table() { return table_; }

 private:
  // A bucket fills one cache line when the entries start on a line.
  alignas(64) TableEntry entries_[kBucketCount * TranspositionTable::kBucketSize];
  TranspositionTable table_{entries_, kBucketCount};
};

}  // namespace m_shougi_ai::fast_engine
