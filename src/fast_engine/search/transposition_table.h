// A small transposition table that lives in the searching call's own frame.
// A stored value belongs to one position, side to move and exact remaining
// depth (a value depends on the depth through the mate scores and the leaf
// horizon), with the kind of bound a fail-soft search proved about it. The
// best move of a position is offered for ordering at any depth.
#pragma once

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
  Bound bound;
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
  // 8192 buckets of four entries: 512 KiB, as large as the 1 MiB thread
  // stack that a search of depth 20 must fit in allows.
  static constexpr int kBucketCount = 8192;
  static constexpr int kBucketSize = 4;
  static constexpr int kMaxStoredDepth = 255;

  void clear() { std::memset(entries_, 0, sizeof(entries_)); }

  ProbeResult probe(std::uint64_t key, int depth) const {
    ProbeResult result;
    int hint_depth = -1;
    const TableEntry* bucket = bucket_of(key);
    for (int i = 0; i < kBucketSize; ++i) {
      const TableEntry& entry = bucket[i];
      if (entry.bound == Bound::kNone || entry.key != key) continue;
      if (entry.depth == depth) {
        result.bound = entry.bound;
        result.value = entry.value;
        if (entry.best_move != kNoMove) result.best_move = entry.best_move;
        return result;
      }
      if (entry.best_move != kNoMove && entry.depth > hint_depth) {
        hint_depth = entry.depth;
        result.best_move = entry.best_move;
      }
    }
    return result;
  }

  // Asks the memory for the bucket of `key` ahead of a probe.
  void prefetch(std::uint64_t key) const { __builtin_prefetch(bucket_of(key)); }

  // Keeps the entry of the same position and depth, else an empty one, else
  // replaces the shallowest (its subtree was the cheapest to search).
  void store(std::uint64_t key, int depth, std::int32_t value, Bound bound, Move best_move) {
    SHOUGI_AI_ASSERT(depth >= 1 && bound != Bound::kNone);
    if (depth > kMaxStoredDepth) return;
    TableEntry* bucket = bucket_of(key);
    TableEntry* victim = &bucket[0];
    for (int i = 0; i < kBucketSize; ++i) {
      TableEntry& entry = bucket[i];
      if (entry.bound == Bound::kNone || (entry.key == key && entry.depth == depth)) {
        victim = &entry;
        break;
      }
      if (entry.depth < victim->depth) victim = &entry;
    }
    *victim = TableEntry{key, value, best_move, static_cast<std::uint8_t>(depth), bound};
  }

 private:
  const TableEntry* bucket_of(std::uint64_t key) const {
    return &entries_[(static_cast<std::uint32_t>(key) & (kBucketCount - 1)) * kBucketSize];
  }
  TableEntry* bucket_of(std::uint64_t key) {
    return &entries_[(static_cast<std::uint32_t>(key) & (kBucketCount - 1)) * kBucketSize];
  }

  TableEntry entries_[kBucketCount * kBucketSize];
};

}  // namespace m_shougi_ai::fast_engine
