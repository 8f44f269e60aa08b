/*
 * Runs one search on its own thread and writes at most one bestmove line. The constructor sets up
 * the stopper before the thread starts, and a compare-exchange on state_ lets either the answer or
 * silence win.
 */
#include "cli/search_worker.h"

#include "notation/usi_move.h"

namespace m_shougi_ai {

SearchWorker::SearchWorker(const GamePosition& position, const SearchPlan& plan,
                           SearchClock::time_point start, LineWriter write,
                           fast_engine::TranspositionTable* table)
    : position_(position), plan_(plan), write_(std::move(write)), table_(table) {
  if (plan_.infinite || plan_.ponder) stopper_.hold();
  if (!plan_.ponder) stopper_.set_limits(start, plan_);
  thread_ = std::thread([this, start] { run(start); });
}

SearchWorker::~SearchWorker() {
  // The request also ends the wait of a held answer, so the join does not depend on a ponderhit.
  stopper_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void SearchWorker::silence() {
  State expected = State::kSearching;
  // If the answer has already claimed the state, this exchange fails and changes nothing.
  state_.compare_exchange_strong(expected, State::kSilenced);
  stopper_.request_stop();
}

void SearchWorker::ponderhit() {
  if (!plan_.ponder) return;
  stopper_.set_limits(SearchClock::now(), plan_);
  if (!plan_.infinite) stopper_.release();
}

void SearchWorker::run(SearchClock::time_point start) {
  const auto move = search_iteratively(position_, plan_, start, stopper_, write_, table_);
  // USI gives the answer of an infinite or pondering search only after `stop` (or `ponderhit`).
  stopper_.wait_while_held();
  State expected = State::kSearching;
  if (!state_.compare_exchange_strong(expected, State::kAnswered)) return;
  write_("bestmove " + (move ? format_usi_move(*move) : std::string("resign")));
}

}  // namespace m_shougi_ai
