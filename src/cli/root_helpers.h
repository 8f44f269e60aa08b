// The threads the USI host lends one search (Threads less the search's own
// thread): each searches root moves beside the search's thread with a
// searcher of its own, sharing the table (fast_engine/search/root_split.h
// says why the answer stays the same). They start with the search and are
// joined when it ends; between root iterations, and while the first move of
// each is searched alone, they sleep.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "fast_engine/search/root_split.h"
#include "search_common/search_context.h"

namespace m_shougi_ai {

class RootHelpers final : public fast_engine::RootSplit {
 public:
  // The nodes of the first root move's tree split from this depth left on:
  // shallower, waking the helpers costs more than their share of the moves.
  static constexpr int kLeastSplitDepth = 4;

  // At most kMaxSearchThreads - 1 helpers.
  explicit RootHelpers(int count, int least_split_depth = kLeastSplitDepth);
  ~RootHelpers();
  RootHelpers(const RootHelpers&) = delete;
  RootHelpers& operator=(const RootHelpers&) = delete;

  void begin(const fast_engine::Position& root, const fast_engine::TranspositionTable& table,
             const fast_engine::SearchFeatures& features,
             const std::atomic<bool>* stop_request) override;
  bool search_rest(fast_engine::Searcher& caller, fast_engine::RootMove* moves, int count,
                   fast_engine::Side side, int depth, fast_engine::RootChoice& choice,
                   fast_engine::Move* line, int& line_length) override;
  bool search_node_rest(fast_engine::Searcher& caller, const fast_engine::NodeToSplit& node,
                        fast_engine::NodeBest& best, fast_engine::Move* line,
                        int& line_length) override;
  std::uint64_t helper_nodes() const override;
  int least_split_depth() const override { return least_split_depth_; }

 private:
  // What a round hands the helpers: root moves or a split node's moves.
  enum class Work { kRootMoves, kNodeMoves };
  // Wakes the helpers for a round of `work`, and waits until all are done.
  void hand_out(Work work);
  void wait_for_helpers();
  void serve(int helper);

  const int least_split_depth_;
  fast_engine::SharedRootMoves root_moves_;
  fast_engine::SharedNodeMoves node_moves_;
  std::vector<SearchContext> contexts_;
  std::vector<std::unique_ptr<fast_engine::Searcher>> searchers_;

  std::mutex mutex_;
  std::condition_variable work_given_;
  std::condition_variable work_done_;
  std::uint64_t round_ = 0;  // counts the rounds handed out
  Work work_ = Work::kRootMoves;
  int busy_ = 0;  // helpers still searching this round's moves
  bool closing_ = false;
  std::vector<std::thread> threads_;  // last: they start once the rest exists
};

}  // namespace m_shougi_ai
