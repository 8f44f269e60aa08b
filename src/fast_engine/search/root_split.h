// A root iteration searched by several threads at once, with threads a host
// lends (the USI host's root helpers). The first root move is searched
// first, as without helpers: it sets the bar (the nodes of its own tree are
// shared among the threads, node_split.h). Then every thread claims the
// next unsearched move in rank order and searches it against the best
// choice any thread has made so far, a null window first, as a single
// thread does. The threads share the table, so each one's results settle
// the others' nodes too. The library's own calls never split: get_best_move
// runs on the caller's thread alone.
//
// Why the answer is the same. A move is chosen over the choice so far when
// its value is higher, or equal with an earlier place in the rules' list;
// the choice only ever improves by that order. A move searched against an
// older choice than the last either beat it, and then its value is exact
// and compared again when offered, or proved itself no better than that
// older choice, so no better than the last either: an equal value wins the
// tie only with an earlier place than the choice's, and the choice's place
// moves earlier only with its value unchanged. So the choice that stands
// at the end is the best value, earliest in the list, that a single thread
// chooses. Tested by RootHelpers.SearchWithHelpersChoosesAsOneThread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "fast_engine/board/board_geometry.h"
#include "fast_engine/board/move.h"
#include "fast_engine/search/node_split.h"
#include "fast_engine/search/search_features.h"
#include "fast_engine/search/thread_lines.h"
#include "fast_engine/search/transposition_table.h"
#include "search_common/root_result.h"

namespace m_shougi_ai::fast_engine {

class Searcher;
struct Position;

struct RootMove {
  Move move;
  int list_index;           // place in the rules' list order: decides ties
  std::int32_t last_value;  // from the previous iteration, for ordering
};

// The best root move so far: its value and its place in the rules' list
// order, -1 while no move has beaten the initial bound. Aligned as one
// word, so that every compiler makes its atomic lock-free: without it
// clang calls libatomic, which the library does not link.
struct alignas(8) RootChoice {
  std::int32_t value;
  int list_index;
  // Whether this choice goes before `other`.
  bool beats(const RootChoice& other) const {
    return value > other.value ||
           (value == other.value && other.list_index >= 0 && list_index < other.list_index);
  }
};

// What the threads of one iteration share: the moves, which one is next,
// the choice, the line of the thread that made it. Atomics only: the host's
// threads start and wait; this keeps the order.
class SharedRootMoves {
 public:
  // The moves after the first are open to claim; `choice` is the first
  // move's outcome, its line `line`.
  void open(RootMove* moves, int count, Side side, int depth, const RootChoice& choice,
            const Move* line, int line_length) {
    moves_ = moves;
    count_ = count;
    side_ = side;
    depth_ = depth;
    next_.store(1, std::memory_order_relaxed);
    choice_.store(choice, std::memory_order_relaxed);
    abandoned_.store(false, std::memory_order_relaxed);
    for (RootChoice& kept : kept_choices_) kept = RootChoice{0, -1};
    keep_line(0, choice, line, line_length);
  }
  // Once every thread is done: false when one was stopped part-way, else
  // the choice that stands and its line.
  bool close(RootChoice& choice, Move* line, int& line_length) const {
    if (abandoned_.load(std::memory_order_relaxed)) return false;
    choice = choice_.load(std::memory_order_relaxed);
    for (int thread = 0; thread < kMaxSearchThreads; ++thread) {
      if (choice.list_index < 0 || kept_choices_[thread].list_index != choice.list_index) continue;
      line_length = lines_.copy(thread, line);
    }
    return true;
  }

  // The next move to search, or -1 when every one is taken.
  int claim() {
    const int k = next_.fetch_add(1, std::memory_order_relaxed);
    return k < count_ ? k : -1;
  }
  RootChoice choice() const { return choice_.load(std::memory_order_acquire); }
  // Makes `offered` the choice when it beats the choice so far, and keeps
  // the line of the thread `thread` (0 the caller's, helpers from 1).
  void offer(int thread, const RootChoice& offered, const Move* line, int length) {
    RootChoice standing = choice_.load(std::memory_order_relaxed);
    while (offered.beats(standing)) {
      if (choice_.compare_exchange_weak(standing, offered, std::memory_order_acq_rel)) {
        keep_line(thread, offered, line, length);
        return;
      }
    }
  }
  // A thread was stopped before it finished its move.
  void abandon() { abandoned_.store(true, std::memory_order_relaxed); }

  RootMove* moves() const { return moves_; }
  Side side() const { return side_; }
  int depth() const { return depth_; }

 private:
  // Written by one thread only, read once all are done.
  void keep_line(int thread, const RootChoice& offered, const Move* line, int length) {
    kept_choices_[thread] = offered;
    lines_.keep(thread, line, length);
  }

  RootMove* moves_ = nullptr;
  int count_ = 0;
  Side side_ = Side::kFirst;
  int depth_ = 0;
  std::atomic<int> next_{0};
  std::atomic<RootChoice> choice_{RootChoice{0, -1}};
  std::atomic<bool> abandoned_{false};
  RootChoice kept_choices_[kMaxSearchThreads];  // the choice each thread's line goes with
  ThreadLines lines_;
};

// The host's side of a split: its threads, each with a searcher of its own.
class RootSplit {
 public:
  // A search begins at `root`: the helpers begin there too, with `table`
  // (its buckets shared, its generation this search's) and the caller's
  // stop request.
  virtual void begin(const Position& root, const TranspositionTable& table,
                     const SearchFeatures& features, const std::atomic<bool>* stop_request) = 0;
  // Searches the root moves after the first beside the helpers, from
  // `choice` (the first move's outcome, its line in `line`): false when the
  // search was stopped part-way, else the choice and its line.
  virtual bool search_rest(Searcher& caller, RootMove* moves, int count, Side side, int depth,
                           RootChoice& choice, Move* line, int& line_length) = 0;
  // The least depth left at which a node of the first root move's tree
  // splits: shallower, its moves are too quick to be worth waking the
  // helpers for.
  virtual int least_split_depth() const = 0;
  // Searches the moves left at a node of the first root move's tree beside
  // the helpers (node_split.h): false when the search was stopped part-way,
  // else the node's best and its line.
  virtual bool search_node_rest(Searcher& caller, const NodeToSplit& node, NodeBest& best,
                                Move* line, int& line_length) = 0;
  // Nodes the helpers entered in this search so far.
  virtual std::uint64_t helper_nodes() const = 0;

 protected:
  ~RootSplit() = default;
};

}  // namespace m_shougi_ai::fast_engine
