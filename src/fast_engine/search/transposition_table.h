// The transposition table: the search's memory of positions it has searched,
// kept in buckets the caller provides (get_best_move: its own frame; the USI
// host: the heap, across the moves of a game). A stored value belongs to one
// position, side to move and exact remaining depth (a value depends on the
// depth through the mate scores and where the leaves lie), with the kind of
// bound a fail-soft search proved about it. Nothing else enters a value:
// not the root it was searched from, nor the window, nor the move number.
// So a value stays true for as long as the entry lives, also in a later
// search of another root. The best move of a position is offered for
// ordering at any depth.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fast_engine/board/move.h"
#include "position/assertions.h"
#include "search_common/scores.h"

namespace m_shougi_ai::fast_engine {

enum class Bound : std::uint8_t { kNone = 0, kUpper = 1, kLower = 2, kExact = 3 };

// Five entries of 12 bytes in one cache line (four of 16 bytes held a fifth
// less, and at depth 7 the table is always full). An entry is the key's top
// 32 bits (`key_high`) and a word of the rest (`word`): from its low end
// the bound (2 bits, kNone in an empty entry), the generation of the search
// that stored or last used it (6), the remaining depth (5), the best move
// (16), the value (21, two's complement: values lie within +-kInfiniteScore)
// and the key's bits 18 to 31 (14). `next_victim` is the bucket's own: see
// TranspositionTable::store.
//
// The USI host's threads share one table, each reading and writing it while
// the others do. Every field is read and written whole, by relaxed atomic
// accesses, but an entry is two fields: a reader may find `key_high` from one
// store beside `word` from another. So `key_high` is kept xor'ed with the
// word's two halves (its generation left out, which a probe refreshes
// alone): a key half put together from two stores matches a probed key only
// as often as any other stranger's, and the two stores' words, which carry
// key bits of their own, must also agree with it (see below).
//
// Why 46 bits of the key are enough. The bucket is the key's low bits, so
// the keys that meet in one bucket share those, and an entry tells them
// apart by the bits it keeps, which Zobrist keys give independently at
// random. In a table of up to 2^18 buckets (16 MiB, get_best_move's has
// 2^13) no kept bit chooses the bucket: an entry matches another position
// of its bucket once in 2^46 comparisons. A probe compares five entries and
// a search of depth 7 probes a few million times: one wrong answer in some
// ten million searches. A larger table chooses the bucket by some of the
// kept bits as well and leaves its keys 64 - log2(buckets) bits to differ
// in, as many as a whole 64-bit key would.
struct alignas(64) TableBucket {
  static constexpr int kEntries = 5;
  std::uint32_t key_high[kEntries];  // xor'ed with the word's halves
  std::uint32_t next_victim;
  std::uint64_t word[kEntries];
};
static_assert(sizeof(TableBucket) == 64);
static_assert(offsetof(TableBucket, word) % sizeof(std::uint64_t) == 0);  // whole atomic words

// What a probe learned: a value usable at this depth (when bound is not
// kNone) and a move to try first (kNoMove when none is known).
struct ProbeResult {
  Bound bound = Bound::kNone;
  std::int32_t value = 0;
  Move best_move = kNoMove;
};

class TranspositionTable {
 public:
  static constexpr int kBucketSize = TableBucket::kEntries;
  static constexpr int kMaxStoredDepth = 31;
  static constexpr int kGenerations = 64;

  // Entries of this remaining depth or less go to the near part of a
  // table in two parts.
  static constexpr int kNearDepth = 2;

  // Works in the `bucket_count` buckets at `buckets`, which the caller owns;
  // the count must be a power of two. The buckets are taken as they are:
  // clear() them unless they hold a table already. A copy works in the same
  // buckets, for the same search: the searcher keeps one of its own, a step
  // closer than its caller's.
  TranspositionTable(TableBucket* buckets, std::size_t bucket_count)
      : near_(buckets, bucket_count), far_(near_), turn_over_equals_(true) {}

  // A table in two parts: the entries of depth kNearDepth and less (nine in
  // ten of all probes and stores, the nodes near the leaves) in a part small
  // enough to stay in the processor's cache, the deeper ones in a large
  // part whose every probe may wait for the memory. A position's entries
  // at other depths offer their best move only from the same part.
  TranspositionTable(TableBucket* near_buckets, std::size_t near_bucket_count,
                     TableBucket* far_buckets, std::size_t far_bucket_count)
      : near_(near_buckets, near_bucket_count),
        far_(far_buckets, far_bucket_count),
        turn_over_equals_(false) {}

  // The entries of the far part (the whole of a table in one part).
  std::size_t entry_count() const { return far_.entry_count(); }

  void clear() {
    near_.clear();
    if (far_.buckets != near_.buckets) far_.clear();
    generation_ = 0;
  }

  // A new search begins: what earlier ones stored stays, and is the first
  // to give way to what this one stores.
  void start_search() { generation_ = (generation_ + 1) % kGenerations; }

  // Entries of the current search per thousand, counted over the first
  // thousand of the far part (or all, in a smaller one): what USI reports
  // as hashfull.
  int permille_full() const {
    const std::size_t counted = entry_count() < 1000 ? entry_count() : 1000;
    std::size_t current = 0;
    for (std::size_t i = 0; i < counted; ++i) {
      const std::uint64_t word = load(far_.buckets[i / kBucketSize].word[i % kBucketSize]);
      if (bound_of(word) != Bound::kNone && generation_of(word) == generation_) ++current;
    }
    return static_cast<int>(current * 1000 / counted);
  }

  ProbeResult probe(std::uint64_t key, int depth) {
    ProbeResult result;
    int hint_depth = -1;
    TableBucket& bucket = *part_for(depth).bucket_of(key);
    const std::uint32_t key_high = key_high_of(key);
    const std::uint64_t key_middle = key_middle_of(key);
    for (int i = 0; i < kBucketSize; ++i) {
      const std::uint64_t word = load(bucket.word[i]);
      if ((word & kKeyMiddleMask) != key_middle || bound_of(word) == Bound::kNone) continue;
      if (stored_key_high(bucket, i, word) != key_high) continue;
      const Move move = move_of(word);
      if (depth_of(word) == depth) {
        result.bound = bound_of(word);
        result.value = value_of(word);
        if (move != kNoMove) result.best_move = move;
        if (generation_of(word) != generation_)
          save(bucket.word[i], with_generation(word, generation_));
        return result;
      }
      if (move != kNoMove && depth_of(word) > hint_depth) {
        hint_depth = depth_of(word);
        result.best_move = move;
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
  // shallower by kDepthPerGeneration for every search since. Of entries
  // worth the same, a table in one part replaces the one stored longest
  // ago: the first of them from the bucket's `next_victim`, one past the
  // entry stored last; a table in two parts the first of them in the
  // bucket. Measured: in get_best_move's table, full from early on at depth
  // 7, the first in the bucket left one entry of a bucket to turn over and
  // kept the others for good, and the search visited about 7% more nodes
  // on middle games; in the near part of the USI host's table (1 MiB,
  // depth 2 and less) at depth 8 it is the other way round, about 6%
  // fewer nodes than turning them all over.
  void store(std::uint64_t key, int depth, std::int32_t value, Bound bound, Move best_move) {
    SHOUGI_AI_ASSERT(depth >= 1 && bound != Bound::kNone);
    SHOUGI_AI_ASSERT(value >= -kInfiniteScore && value <= kInfiniteScore);
    if (depth > kMaxStoredDepth) return;
    TableBucket& bucket = *part_for(depth).bucket_of(key);
    const std::uint32_t key_high = key_high_of(key);
    const std::uint64_t key_middle = key_middle_of(key);
    // Ranked by worth, then by the distance from next_victim. The scan
    // starts at the bucket's first entry: entries fill a bucket from there,
    // so the entry of the same position and depth, if any, comes before
    // every empty one and is replaced rather than stored twice.
    const int first = turn_over_equals_ ? static_cast<int>(load(bucket.next_victim)) : 0;
    int victim = 0;
    int victim_rank = INT_MAX;
    for (int i = 0; i < kBucketSize; ++i) {
      const std::uint64_t word = load(bucket.word[i]);
      if (bound_of(word) == Bound::kNone ||
          ((word & kKeyMiddleMask) == key_middle && depth_of(word) == depth &&
           stored_key_high(bucket, i, word) == key_high)) {
        victim = i;
        break;
      }
      const int distance = i >= first ? i - first : i - first + kBucketSize;
      const int rank = worth(word) * kBucketSize + distance;
      if (rank < victim_rank) {
        victim = i;
        victim_rank = rank;
      }
    }
    save(bucket.next_victim, static_cast<std::uint32_t>(victim + 1 < kBucketSize ? victim + 1 : 0));
    const std::uint64_t word = key_middle | packed_value(value) |
                               std::uint64_t{best_move} << kMoveShift |
                               static_cast<std::uint64_t>(depth) << kDepthShift |
                               static_cast<std::uint64_t>(generation_) << kGenerationShift |
                               static_cast<std::uint64_t>(bound);
    save(bucket.key_high[victim], key_high ^ folded(word));
    save(bucket.word[victim], word);
  }

 private:
  static constexpr int kDepthPerGeneration = 8;

  // Where the fields of an entry's word begin.
  static constexpr int kGenerationShift = 2;
  static constexpr int kDepthShift = 8;
  static constexpr int kMoveShift = 13;
  static constexpr int kValueShift = 29;
  static constexpr int kKeyMiddleShift = 50;
  static constexpr int kValueBits = kKeyMiddleShift - kValueShift;
  static constexpr std::uint64_t kKeyMiddleMask = ~std::uint64_t{0} << kKeyMiddleShift;
  static constexpr std::uint64_t kGenerationMask = std::uint64_t{kGenerations - 1}
                                                   << kGenerationShift;
  static_assert(kInfiniteScore < 1 << (kValueBits - 1));
  static_assert(kMaxStoredDepth < 1 << (kMoveShift - kDepthShift));
  static_assert(kGenerations == 1 << (kDepthShift - kGenerationShift));
  static_assert(kValueShift - kMoveShift == 16 && sizeof(Move) == 2);

  // Relaxed atomic accesses (the compilers' builtins, which every target's
  // standard library has): other threads may read and write the same field.
  template <class Field>
  static Field load(const Field& field) {
    return __atomic_load_n(&field, __ATOMIC_RELAXED);
  }
  template <class Field>
  static void save(Field& field, Field value) {
    __atomic_store_n(&field, value, __ATOMIC_RELAXED);
  }
  // The word's halves xor'ed, without the generation, which changes alone.
  static std::uint32_t folded(std::uint64_t word) {
    const std::uint64_t kept = word & ~kGenerationMask;
    return static_cast<std::uint32_t>(kept) ^ static_cast<std::uint32_t>(kept >> 32);
  }
  static std::uint32_t stored_key_high(TableBucket& bucket, int entry, std::uint64_t word) {
    return load(bucket.key_high[entry]) ^ folded(word);
  }
  static std::uint32_t key_high_of(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
  }
  // The key's bits 18 to 31, where the word keeps them.
  static std::uint64_t key_middle_of(std::uint64_t key) { return key >> 18 << kKeyMiddleShift; }
  static std::uint64_t packed_value(std::int32_t value) {
    return (static_cast<std::uint64_t>(value) & ((std::uint64_t{1} << kValueBits) - 1))
           << kValueShift;
  }
  static Bound bound_of(std::uint64_t word) { return static_cast<Bound>(word & 3); }
  static int generation_of(std::uint64_t word) {
    return static_cast<int>(word >> kGenerationShift) & (kGenerations - 1);
  }
  static int depth_of(std::uint64_t word) { return static_cast<int>(word >> kDepthShift) & 31; }
  static Move move_of(std::uint64_t word) { return static_cast<Move>(word >> kMoveShift); }
  // The value's top bit shifted to the word's top, and back: the sign returns.
  static std::int32_t value_of(std::uint64_t word) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(word << (64 - kKeyMiddleShift)) >>
                                     (64 - kValueBits));
  }
  static std::uint64_t with_generation(std::uint64_t word, int generation) {
    return (word & ~kGenerationMask) | static_cast<std::uint64_t>(generation) << kGenerationShift;
  }
  int worth(std::uint64_t word) const {
    const int age = (generation_ - generation_of(word)) & (kGenerations - 1);
    return depth_of(word) - kDepthPerGeneration * age;
  }

  struct Part {
    Part(TableBucket* part_buckets, std::size_t bucket_count)
        : buckets(part_buckets), bucket_mask(bucket_count - 1) {
      SHOUGI_AI_ASSERT(bucket_count > 0 && (bucket_count & (bucket_count - 1)) == 0);
    }
    std::size_t entry_count() const { return (bucket_mask + 1) * kBucketSize; }
    void clear() { std::memset(buckets, 0, (bucket_mask + 1) * sizeof(TableBucket)); }
    TableBucket* bucket_of(std::uint64_t key) const {
      return &buckets[static_cast<std::size_t>(key & bucket_mask)];
    }

    TableBucket* buckets;
    std::size_t bucket_mask;
  };
  const Part& part_for(int depth) const { return depth <= kNearDepth ? near_ : far_; }

  Part near_;
  Part far_;
  bool turn_over_equals_;
  int generation_ = 0;
};

// The table of one search call, in the caller's frame: 8192 buckets of five
// entries, 512 KiB, as large as the 1 MiB thread stack that a search of
// depth 20 must fit in allows. Starts empty.
class FrameTable {
 public:
  static constexpr std::size_t kBucketCount = 8192;

  FrameTable() { table_.clear(); }
  TranspositionTable& table() { return table_; }

 private:
  TableBucket buckets_[kBucketCount];
  TranspositionTable table_{buckets_, kBucketCount};
};

}  // namespace m_shougi_ai::fast_engine
