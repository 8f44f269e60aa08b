#include "cli/search_stopper.h"

namespace m_shougi_ai {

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
    stop_.store(true);
  }
  changed_.notify_all();
}

void SearchStopper::set_limits(SearchClock::time_point start, std::optional<Milliseconds> soft,
                               std::optional<Milliseconds> hard) {
  {
    std::lock_guard lock(mutex_);
    if (soft) soft_deadline_ = start + *soft;
    if (hard) hard_deadline_ = start + *hard;
  }
  changed_.notify_all();
}

bool SearchStopper::past_soft_limit() const {
  std::lock_guard lock(mutex_);
  return soft_deadline_ && SearchClock::now() >= *soft_deadline_;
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
  changed_.wait(lock, [this] { return !held_ || stop_.load(); });
}

void SearchStopper::watch() {
  std::unique_lock lock(mutex_);
  while (!closing_) {
    if (hard_deadline_ && SearchClock::now() >= *hard_deadline_) {
      stop_.store(true);
      hard_deadline_.reset();
      changed_.notify_all();
    } else if (hard_deadline_) {
      changed_.wait_until(lock, *hard_deadline_);
    } else {
      changed_.wait(lock);
    }
  }
}

}  // namespace m_shougi_ai
