// The line each thread of a split (root_split.h, node_split.h) last kept
// with a result it offered: each slot is written by its own thread only and
// read once all of them are done, so the slots need no atomics.
#pragma once

#include <algorithm>

#include "fast_engine/board/move.h"
#include "search_common/root_result.h"

namespace m_shougi_ai::fast_engine {

// The caller's thread and its helpers, at most.
constexpr int kMaxSearchThreads = 64;

class ThreadLines {
 public:
  void clear() {
    for (Line& line : lines_) line.length = 0;
  }
  // `thread` 0 is the caller's, helpers from 1.
  void keep(int thread, const Move* moves, int length) {
    Line& kept = lines_[thread];
    kept.length = std::clamp(length, 0, kMaxPrincipalVariation);
    std::copy(moves, moves + kept.length, kept.moves);
  }
  // The line `thread` kept into `moves`; returns its length.
  int copy(int thread, Move* moves) const {
    const Line& kept = lines_[thread];
    std::copy(kept.moves, kept.moves + kept.length, moves);
    return kept.length;
  }

 private:
  struct Line {
    int length = 0;
    Move moves[kMaxPrincipalVariation];
  };
  Line lines_[kMaxSearchThreads];
};

}  // namespace m_shougi_ai::fast_engine
