/*
 * Decides when the atomic stop flag is raised, combining stop requests, completed depths and
 * deadlines under one mutex. Changes that can move the deadline notify the watchdog, which works
 * it out again and sleeps until it passes or the next change comes. The flag is never lowered, so
 * one stopper serves one search.
 */
#include "cli/search_stopper.h"

#include <algorithm>

namespace m_shougi_ai {
namespace {

std::optional<SearchClock::time_point> deadline(SearchClock::time_point start,
                                                std::optional<Milliseconds> limit) {
  if (!limit) return std::nullopt;
  return start + *limit;
}

}  // namespace

SearchStopper::SearchStopper() : watchdog_([this] { watch(); }) {}

SearchStopper::~SearchStopper() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  watchdog_.join();
}

void SearchStopper::request_stop() {
  {
    std::lock_guard lock(mutex_);
    if (depth_done_) {
      stop_.store(true);
    } else if (!requested_stop_deadline_) {
      // Only the first request sets this time, so repeated stops cannot push it back.
      requested_stop_deadline_ = SearchClock::now() + kFirstDepthGrace;
    }
  }
  changed_.notify_all();
}

void SearchStopper::set_limits(SearchClock::time_point start, const SearchPlan& plan) {
  {
    std::lock_guard lock(mutex_);
    soft_deadline_ = deadline(start, plan.soft_limit);
    hard_deadline_ = deadline(start, plan.hard_limit);
    first_depth_deadline_ = deadline(start, plan.first_depth_limit);
  }
  changed_.notify_all();
}

void SearchStopper::depth_completed() {
  {
    std::lock_guard lock(mutex_);
    depth_done_ = true;
    // A stop requested during depth 1 takes effect here, without waiting out its grace period.
    if (requested_stop_deadline_ || (soft_deadline_ && SearchClock::now() >= *soft_deadline_)) {
      stop_.store(true);
    }
  }
  changed_.notify_all();
}

bool SearchStopper::leaves_time_for(SearchClock::duration needed) const {
  std::lock_guard lock(mutex_);
  return !hard_deadline_ || SearchClock::now() + needed <= *hard_deadline_;
}

void SearchStopper::hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void SearchStopper::release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

void SearchStopper::wait_while_held() {
  std::unique_lock lock(mutex_);
  // A pending stop request counts even before stop_ is raised, so a held answer can end without
  // release.
  changed_.wait(lock, [this] { return !held_ || stop_.load() || requested_stop_deadline_; });
}

// Callers must hold mutex_. Until depth 1 completes the hard limit is ignored and the earlier of
// the first-depth and requested-stop times applies.
std::optional<SearchClock::time_point> SearchStopper::active_deadline() const {
  if (stop_.load()) return std::nullopt;
  if (depth_done_) return hard_deadline_;
  if (requested_stop_deadline_ && first_depth_deadline_) {
    return std::min(*requested_stop_deadline_, *first_depth_deadline_);
  }
  return requested_stop_deadline_ ? requested_stop_deadline_ : first_depth_deadline_;
}

void SearchStopper::watch() {
  std::unique_lock lock(mutex_);
  while (!closing_) {
    const auto due = active_deadline();
    if (due && SearchClock::now() >= *due) {
      stop_.store(true);
      changed_.notify_all();
    } else if (due) {
      // May wake before the deadline; the loop then works it out afresh.
      changed_.wait_until(lock, *due);
    } else {
      changed_.wait(lock);
    }
  }
}

}  // namespace m_shougi_ai
