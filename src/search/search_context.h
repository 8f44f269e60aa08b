// What a caller inside the project (the command-line host) can see of and do
// to a running search: stop it from another thread and read what it counted.
// The exported entry points search without a context.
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

constexpr int kMaxPrincipalVariation = 32;

// The outcome of one root search.
struct RootResult {
  std::int32_t move_code = 0;  // as get_best_move answers it
  std::int32_t score = 0;      // the chosen move's score, side 1's point of view
  // The expected line of play as move codes, starting with the chosen move.
  // A search may know only its first move.
  std::int32_t principal_variation[kMaxPrincipalVariation] = {};
  int principal_variation_length = 0;
};

}  // namespace m_shougi_ai
