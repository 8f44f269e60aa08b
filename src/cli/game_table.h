// The USI engine's transposition table: on the heap, sized by the USI_Hash
// option, kept across the moves of a game and emptied by usinewgame. What a
// search stores stays true in every later search (transposition_table.h),
// so each move starts with what the searches of the earlier moves found.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "fast_engine/search/transposition_table.h"

namespace m_shougi_ai {

// Gives a table's memory back the way it was had (see game_table.cpp).
struct TableMemoryRelease {
  std::size_t bytes = 0;
  void operator()(fast_engine::TableBucket* buckets) const;
};

class GameTable {
 public:
  // The table's size in MiB when USI_Hash is not set, and the sizes USI_Hash accepts.
  static constexpr int kDefaultMebibytes = 64;
  static constexpr int kMinMebibytes = 1;
  static constexpr int kMaxMebibytes = 4096;
  // The near part of the table, on top of what USI_Hash asks for: the
  // entries of the nodes near the leaves, whose probes must not wait for
  // the memory (transposition_table.h). Measured on this machine at depth
  // 8, a table of 256 MiB in one part searched about 1.5 times slower than
  // one of 1 MiB; its near part is as large as that small table.
  static constexpr int kNearMebibytes = 1;

  // Makes the table's far part `mebibytes` MiB large, rounded down to a
  // power of two (its buckets are found by masking the key), and empty.
  // False when the memory cannot be had: the table then stays as it was.
  bool resize(int mebibytes);
  int mebibytes() const { return mebibytes_; }
  bool allocated() const { return table_.has_value(); }

  // Forgets everything stored: a new game begins.
  void clear();

  // The table, allocated on first use if need be: at the default size, or
  // the largest below it that the memory allows; null when not even the
  // smallest can be had (a search then has a table of its own frame).
  fast_engine::TranspositionTable* table();

 private:
  std::unique_ptr<fast_engine::TableBucket, TableMemoryRelease> buckets_;
  std::optional<fast_engine::TranspositionTable> table_;
  int mebibytes_ = 0;
};

}  // namespace m_shougi_ai
