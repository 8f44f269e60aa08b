// What the caller of a root search can see of and do to it while it runs:
// stop it from another thread, read how many nodes it entered and hear of
// each depth it completes. A caller that never stops a search passes a fresh
// context; the exported entry points search without one.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "search_common/root_result.h"

namespace m_shougi_ai {

// Told of every depth a search completes on its way to the depth asked for,
// on the searching thread, so that a host can report progress and keep the
// deepest answer when it stops the search part-way through a depth.
class DepthListener {
 public:
  // `result` is the answer at `depth`; `nodes` counts the whole search so far.
  virtual void depth_completed(int depth, const RootResult& result, std::uint64_t nodes) = 0;

 protected:
  ~DepthListener() = default;
};

struct SearchContext {
  // Another thread sets this to abandon the search; may be null.
  const std::atomic<bool>* stop_request = nullptr;
  // May be null. A stop requested from inside depth_completed is noticed
  // before the next depth does any work.
  DepthListener* depth_listener = nullptr;
  // The depths searched on the way to the asked one: every depth up to this
  // one, then only those of the asked depth's parity (deepening_schedule.h).
  // Unset: every depth when a listener hears of them, else the parity only.
  // The listener may change it when it hears of a depth: the depth after
  // that one follows the new schedule.
  std::optional<int> every_depth_through;
  // Positions the search entered, each once per visit: every position it
  // searched, and every one whose value it settled or scored without
  // playing the move that leads to it.
  std::uint64_t nodes = 0;
  // Set once the search noticed the stop request; its answer is then meaningless.
  bool stopped = false;

  // Counts a node and tells whether the search must unwind now.
  bool enter_node() {
    ++nodes;
    if (!stopped && stop_request != nullptr && stop_request->load(std::memory_order_relaxed)) {
      stopped = true;
    }
    return stopped;
  }
};

}  // namespace m_shougi_ai
