// What the caller of a root search can see of and do to it while it runs:
// stop it from another thread and read how many nodes it entered. A caller
// that never stops a search passes a fresh context.
#pragma once

#include <atomic>
#include <cstdint>

namespace m_shougi_ai {

struct SearchContext {
  // Another thread sets this to abandon the search; may be null.
  const std::atomic<bool>* stop_request = nullptr;
  // Search nodes entered so far (the root's children and everything below).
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
