// One `go`: the search runs on its own thread so that the USI session keeps
// reading commands (isready, stop, ponderhit, gameover, quit) meanwhile. It
// ends by writing `bestmove`, also when it was stopped.
#pragma once

#include <thread>

#include "cli/iterative_deepening.h"
#include "cli/search_plan.h"

namespace m_shougi_ai {

class SearchWorker {
 public:
  // `start` is when the `go` arrived: the clock counts from there.
  SearchWorker(const GamePosition& position, const SearchPlan& plan,
               SearchClock::time_point start, LineWriter write);
  // Stops the search if it still runs and waits until `bestmove` is written.
  ~SearchWorker();
  SearchWorker(const SearchWorker&) = delete;
  SearchWorker& operator=(const SearchWorker&) = delete;

  void request_stop() { stopper_.request_stop(); }
  // Waits for `bestmove`; a search that would wait for `stop` is stopped.
  void finish();
  // The pondered move was played: the clock starts now, as for a normal search.
  void ponderhit();

 private:
  void run(SearchClock::time_point start);

  const GamePosition position_;
  const SearchPlan plan_;
  const LineWriter write_;
  SearchStopper stopper_;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace m_shougi_ai
