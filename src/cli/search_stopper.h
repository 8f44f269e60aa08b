// Tells a running search when to give up:
// - when `stop`, `gameover` or `quit` asks for it, once depth 1 has completed
//   (it takes milliseconds, so even a stop sent right after `go` is answered
//   with a searched move), or kFirstDepthGrace after the request at the latest;
// - after the depth that completes past the soft deadline;
// - when the hard deadline passes (until depth 1 completes, the later
//   first-depth deadline instead), which a watchdog thread enforces while the
//   search thread is busy inside search_root.
// It also holds the answer of an infinite or pondering search until it may be
// given.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "cli/search_plan.h"

namespace m_shougi_ai {

using SearchClock = std::chrono::steady_clock;

class SearchStopper {
 public:
  SearchStopper();
  ~SearchStopper();
  SearchStopper(const SearchStopper&) = delete;
  SearchStopper& operator=(const SearchStopper&) = delete;

  // The flag a SearchContext watches.
  const std::atomic<bool>* stop_flag() const { return &stop_; }

  // The longest a stop request waits for depth 1 to complete.
  static constexpr Milliseconds kFirstDepthGrace{250};

  void request_stop();

  // The plan's deadlines counted from `start`; a limit left out sets no deadline.
  void set_limits(SearchClock::time_point start, const SearchPlan& plan);

  // The search completed a depth: the hard deadline now applies, and past
  // the soft one no further depth is started.
  void depth_completed();

  // Whether the hard deadline is at least `needed` away (true without one).
  bool leaves_time_for(SearchClock::duration needed) const;

  void hold();
  void release();
  // Returns once the answer is no longer held or a stop was requested.
  void wait_while_held();

 private:
  void watch();
  // The deadline the watchdog enforces now.
  std::optional<SearchClock::time_point> active_deadline() const;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> stop_{false};
  bool held_ = false;
  bool closing_ = false;
  bool depth_done_ = false;
  // A stop asked for before depth 1 completed, enforced at this time.
  std::optional<SearchClock::time_point> requested_stop_deadline_;
  std::optional<SearchClock::time_point> soft_deadline_;
  std::optional<SearchClock::time_point> hard_deadline_;
  std::optional<SearchClock::time_point> first_depth_deadline_;
  std::thread watchdog_;  // last: starts once everything above exists
};

}  // namespace m_shougi_ai
