// The USI engine: reads the GUI's commands line by line and answers on the
// output. A search runs on a worker thread; everything else is answered at
// once, also while it runs. A malformed or illegal command gets an
// `info string` naming what is wrong and changes nothing. The end of the
// input (the GUI is gone) ends the session like `quit`.
#pragma once

#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/game_table.h"
#include "cli/search_plan.h"
#include "cli/search_worker.h"
#include "game/game_position.h"

namespace m_shougi_ai {

class UsiSession {
 public:
  explicit UsiSession(std::ostream& out) : out_(out) {}
  ~UsiSession();  // a search still running is stopped and answered

  // Handles one command line; false once the session should end (`quit`).
  bool handle(std::string_view line);

 private:
  void write(const std::string& line);
  void introduce();
  void set_option(const std::vector<std::string_view>& words);
  void set_position(std::string_view command_line);
  void go(const std::vector<std::string_view>& words);
  // `stop`, `quit` and the end of the input: the running search answers at once.
  void stop_search();
  // `gameover`, `usinewgame`: the running search ends without an answer.
  void end_game();
  // Brings the table to the size USI_Hash asks for, when no search uses it;
  // a size that cannot be had is reported and the table kept as it was.
  void size_table();

  std::ostream& out_;
  std::mutex output_mutex_;  // the worker writes too
  EngineOptions options_;
  GamePosition position_ = start_position();
  GameTable table_;
  int table_mebibytes_ = GameTable::kDefaultMebibytes;  // as USI_Hash asks
  std::unique_ptr<SearchWorker> search_;                // last: stopped before the table goes
};

// Runs the session until `quit` or the end of the input; the exit status.
int run_usi(std::istream& in, std::ostream& out);

}  // namespace m_shougi_ai
