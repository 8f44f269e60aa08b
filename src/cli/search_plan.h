// How far and how long one `go` may search. Under a clock the search deepens
// depth after depth (every one up to kEveryDepthUnderAClock, then by two):
// it starts no new depth after the soft limit and abandons the running
// depth at the hard limit, which keeps a safety margin
// below the time the side has. Depth 1 takes milliseconds and is always
// finished when the clock allows it at all: until it completes, only the
// first-depth limit (everything the clock holds but the margin) stops it.
#pragma once

#include <optional>

#include "cli/go_request.h"
#include "move_choice/best_move.h"

namespace m_shougi_ai {

// The depth searched when nothing else is asked for: quick in every
// position, also in those the fast search hands to the straightforward one.
constexpr int kDefaultDepth = 4;

// Threads that search one position together (the search's own and its
// helpers) when Threads is not set: one per core the engine may run on (the
// cores of its affinity mask where the system tells them), at most
// kMostDefaultThreads: each thread beyond that gains less, as the threads
// that share a node's moves wait for the slowest of them.
constexpr int kMostDefaultThreads = 16;
constexpr int kMaxThreads = 64;
int default_threads();

struct EngineOptions {
  int depth = kDefaultDepth;        // the depth of a `go` without limits
  Milliseconds time_margin{200};    // the most kept unused below the time the side has
  int threads = default_threads();  // Threads
};

// The time kept unused below `available` (what the clock holds for this
// move): a third of it, at most `largest` (TimeMargin). It covers the delay
// between the clock and the engine, so it need not grow with long clocks,
// and a short clock must not lose all of its time to it.
Milliseconds safety_margin(Milliseconds available, Milliseconds largest);

// Under a clock the deepening goes through every depth up to this one and
// then by two (6, 8, ...): the time depths 5 and 7 would take goes to the
// depths after them. In the positions of self-play games depth 6 completed
// about a quarter sooner without depth 5, and depth 8 as often; a move
// whose depth 8 does not complete still has depth 6, sooner. When depth 6
// comes too late for depth 8, depth 7 is searched after all
// (iterative_deepening.cpp).
constexpr int kEveryDepthUnderAClock = 4;
// The depth whose completion time decides between depth 7 and depth 8.
constexpr int kDepthBeforeEight = 6;

struct SearchPlan {
  int max_depth = 1;
  // The depths searched on the way (deepening_schedule.h); unset: every one.
  std::optional<int> every_depth_through;
  std::optional<Milliseconds> soft_limit;         // no new depth starts after this
  std::optional<Milliseconds> hard_limit;         // the running depth is abandoned here...
  std::optional<Milliseconds> first_depth_limit;  // ...unless it is depth 1: then here
  bool infinite = false;                          // the answer waits for `stop`
  bool ponder = false;                            // the limits start counting at `ponderhit`
  int threads = 1;                                // that search together (EngineOptions)
};

SearchPlan plan_search(const GoRequest& request, int side_to_move, const EngineOptions& options);

}  // namespace m_shougi_ai
