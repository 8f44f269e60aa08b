#include "cli/search_plan.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "position/position.h"

namespace m_shougi_ai {
namespace {

// A move may spend this share of the remaining main time, plus increment and byoyomi.
constexpr int kMovesToPlanFor = 20;
constexpr int kMarginShare = 3;  // the margin is at most a third of the time available

Milliseconds at_least_zero(Milliseconds time) { return std::max(time, Milliseconds(0)); }

Milliseconds less_margin(Milliseconds available, const EngineOptions& options) {
  return at_least_zero(available - safety_margin(available, options.time_margin));
}

// Remaining time is all the player has; byoyomi comes on top and is lost
// unless used, so a pure byoyomi clock uses it whole. The increment is
// credited after the move, so it counts toward the share of this move but
// not toward what may be spent now. The margin keeps clear of the flag.
void plan_clock(const GoRequest& request, int player, const EngineOptions& options,
                SearchPlan& plan) {
  const bool first = player == kPlayer1;
  const Milliseconds remaining =
      (first ? request.black_time : request.white_time).value_or(Milliseconds(0));
  const Milliseconds increment =
      (first ? request.black_increment : request.white_increment).value_or(Milliseconds(0));
  const Milliseconds byoyomi = request.byoyomi.value_or(Milliseconds(0));

  const Milliseconds spendable = less_margin(remaining + byoyomi, options);
  const Milliseconds main_share = remaining / kMovesToPlanFor + increment;
  plan.first_depth_limit = spendable;
  plan.hard_limit = std::min(main_share + byoyomi, spendable);
  plan.soft_limit = std::min(main_share / 2 + byoyomi, spendable);
}

}  // namespace

int default_threads() {
  static const int cores = [] {
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) return CPU_COUNT(&allowed);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
  }();
  return std::clamp(cores, 1, kMostDefaultThreads);
}

Milliseconds safety_margin(Milliseconds available, Milliseconds largest) {
  return std::clamp(available / kMarginShare, Milliseconds(0), largest);
}

SearchPlan plan_search(const GoRequest& request, int side_to_move, const EngineOptions& options) {
  SearchPlan plan;
  plan.infinite = request.infinite;
  plan.ponder = request.ponder;
  plan.threads = options.threads;
  const bool open_ended = request.infinite || request.move_time || request.has_clock();
  plan.max_depth = std::min(request.depth.value_or(open_ended ? kMaxSearchDepth : options.depth),
                            kMaxSearchDepth);
  if (request.infinite) return plan;
  if (request.move_time || request.has_clock()) {
    plan.every_depth_through = kEveryDepthUnderAClock;
  }
  if (request.move_time) {
    plan.hard_limit = less_margin(*request.move_time, options);
    plan.soft_limit = plan.hard_limit;
    plan.first_depth_limit = plan.hard_limit;
  } else if (request.has_clock()) {
    plan_clock(request, side_to_move, options, plan);
  }
  return plan;
}

}  // namespace m_shougi_ai
