// One `go`: the search runs on its own thread so that the USI session keeps
// reading commands (isready, stop, ponderhit, gameover, quit) meanwhile. It
// ends by writing `bestmove`, also when it was stopped, unless the game it
// belonged to ended first.
#pragma once

#include <atomic>
#include <thread>

#include "cli/iterative_deepening.h"
#include "cli/search_plan.h"

namespace m_shougi_ai {

class SearchWorker {
 public:
  // `start` is when the `go` arrived: the clock counts from there. `table`
  // (may be null) is the session's, which only this search uses until it has answered.
  SearchWorker(const GamePosition& position, const SearchPlan& plan, SearchClock::time_point start,
               LineWriter write, fast_engine::TranspositionTable* table);
  // Stops the search if it still runs and waits until it has answered.
  ~SearchWorker();
  SearchWorker(const SearchWorker&) = delete;
  SearchWorker& operator=(const SearchWorker&) = delete;

  // Whether the search has yet to answer (or to be silenced).
  bool searching() const { return state_.load() == State::kSearching; }
  void request_stop() { stopper_.request_stop(); }
  // Stops the search without an answer: its game is over.
  void silence();
  // The pondered move was played: the clock starts now, as for a normal search.
  void ponderhit();

 private:
  enum class State { kSearching, kAnswered, kSilenced };

  void run(SearchClock::time_point start);

  const GamePosition position_;
  const SearchPlan plan_;
  const LineWriter write_;
  fast_engine::TranspositionTable* const table_;
  SearchStopper stopper_;
  // Moves from searching exactly once: the bestmove and a silencing command race for it.
  std::atomic<State> state_{State::kSearching};
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace m_shougi_ai
