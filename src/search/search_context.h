// What a caller inside the project (the command-line host) can see of and do
// to a running search: stop it from another thread, read what it counted and
// hear of each depth it completes. The exported entry points search without
// a context.
#pragma once

#include <atomic>
#include <cstdint>

namespace m_shougi_ai {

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
  // Positions the search visited (each played move's position once per
  // visit; moves scored without being played are not counted).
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
