/*
 * Runs a pool of helper threads that share one search's moves with the calling thread. begin gives
 * each helper a fresh searcher; a split then opens a shared move list, wakes the helpers, searches
 * beside them as participant 0, waits until busy_ is zero and closes the list. mutex_ guards the
 * round, work kind, busy count and closing flag, but not the searchers or move lists, so those may
 * be replaced or reopened only between rounds.
 */
#include "cli/root_helpers.h"

#include <algorithm>
#include <system_error>

#include "fast_engine/search/searcher.h"

namespace m_shougi_ai {

RootHelpers::RootHelpers(int count, int least_split_depth) : least_split_depth_(least_split_depth) {
  // One of the kMaxSearchThreads places stays with the calling thread; a negative count becomes
  // zero helpers.
  count = std::clamp(count, 0, fast_engine::kMaxSearchThreads - 1);
  contexts_.resize(count);
  searchers_.resize(count);
  threads_.reserve(count);
  for (int helper = 0; helper < count; ++helper) {
    try {
      threads_.emplace_back([this, helper] { serve(helper); });
    } catch (const std::system_error&) {
      break;  // the system gives no more threads: search with those it gave
    }
  }
  // Shrinking keeps the elements in place: the running threads' stay where they are.
  contexts_.resize(threads_.size());
  searchers_.resize(threads_.size());
}

RootHelpers::~RootHelpers() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so a helper cannot test the flag, miss this change and then sleep
    // through the notification.
    closing_ = true;
  }
  work_given_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void RootHelpers::begin(const fast_engine::Position& root,
                        const fast_engine::TranspositionTable& table,
                        const fast_engine::SearchFeatures& features,
                        const std::atomic<bool>* stop_request) {
  for (std::size_t helper = 0; helper < searchers_.size(); ++helper) {
    contexts_[helper] = SearchContext{};
    contexts_[helper].stop_request = stop_request;
    searchers_[helper] =
        std::make_unique<fast_engine::Searcher>(contexts_[helper], table, features);
    searchers_[helper]->enter_root(root);
  }
}

bool RootHelpers::search_rest(fast_engine::Searcher& caller, fast_engine::RootMove* moves,
                              int count, fast_engine::Side side, int depth,
                              fast_engine::RootChoice& choice, fast_engine::Move* line,
                              int& line_length) {
  // The list must be open before a helper wakes and may be closed only after the last one is done.
  root_moves_.open(moves, count, side, depth, choice, line, line_length);
  hand_out(Work::kRootMoves);
  caller.search_claimed_root_moves(root_moves_, 0);
  wait_for_helpers();
  return root_moves_.close(choice, line, line_length);
}

bool RootHelpers::search_node_rest(fast_engine::Searcher& caller,
                                   const fast_engine::NodeToSplit& node,
                                   fast_engine::NodeBest& best, fast_engine::Move* line,
                                   int& line_length) {
  node_moves_.open(node);
  hand_out(Work::kNodeMoves);
  caller.search_claimed_node_moves(node_moves_, 0);
  wait_for_helpers();
  return node_moves_.close(best, line, line_length);
}

void RootHelpers::hand_out(Work work) {
  {
    const std::lock_guard lock(mutex_);
    ++round_;
    work_ = work;
    // Set together with the new round, so the wait cannot end before the helpers have served it;
    // without helpers it is zero and the wait returns at once.
    busy_ = static_cast<int>(threads_.size());
  }
  work_given_.notify_all();
}

void RootHelpers::wait_for_helpers() {
  std::unique_lock lock(mutex_);
  work_done_.wait(lock, [this] { return busy_ == 0; });
}

std::uint64_t RootHelpers::helper_nodes() const {
  std::uint64_t nodes = 0;
  for (const auto& searcher : searchers_) {
    if (searcher != nullptr) nodes += searcher->nodes_entered();
  }
  return nodes;
}

void RootHelpers::serve(int helper) {
  std::uint64_t served = 0;
  for (;;) {
    Work work;
    {
      std::unique_lock lock(mutex_);
      // Comparing round numbers lets a helper that was not yet waiting at the notification still
      // take the round: with served at 2 and round_ at 3 it does not sleep.
      work_given_.wait(lock, [&] { return closing_ || round_ != served; });
      if (closing_) return;
      served = round_;
      work = work_;
    }
    if (work == Work::kRootMoves) {
      searchers_[helper]->search_claimed_root_moves(root_moves_, helper + 1);
    } else {
      searchers_[helper]->search_claimed_node_moves(node_moves_, helper + 1);
    }
    {
      const std::lock_guard lock(mutex_);
      --busy_;
    }
    work_done_.notify_one();
  }
}

}  // namespace m_shougi_ai
