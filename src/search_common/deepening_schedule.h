// The depths a root search completes on its way to the depth asked for.
// Each iteration orders the next one with the best moves it stores and its
// ranking of the root moves, but an iteration of the other parity than the
// asked depth costs more than the ordering it gives saves (see
// same_parity_iterations in search_features.h). So a search goes through
// every depth up to `every_depth_through`, then only through the depths of
// the asked depth's parity: through 0 gives 2, 4, 6, 8 for depth 8, and 1,
// 3, 5, 7 for depth 7; through 6 gives 1, 2, 3, 4, 5, 6, 8, 10 for depth 10.
#pragma once

namespace m_shougi_ai {

// The iteration after `iteration` (0 before the first) toward `depth`.
constexpr int next_iteration(int iteration, int depth, int every_depth_through) {
  const int next = iteration + 1;
  if (next <= every_depth_through || (depth - next) % 2 == 0) return next;
  return next + 1;
}

}  // namespace m_shougi_ai
