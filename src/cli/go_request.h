// The parameters of USI's `go` command, read leniently: a GUI waits for a
// bestmove after every `go`, so a bad parameter is reported and skipped
// rather than refusing the search.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace m_shougi_ai {

using Milliseconds = std::chrono::milliseconds;

struct GoRequest {
  std::optional<int> depth;
  std::optional<Milliseconds> black_time;  // btime: side 1's remaining time
  std::optional<Milliseconds> white_time;  // wtime: side 2's
  std::optional<Milliseconds> black_increment;
  std::optional<Milliseconds> white_increment;
  std::optional<Milliseconds> byoyomi;
  std::optional<Milliseconds> move_time;
  bool infinite = false;
  bool ponder = false;
  bool mate = false;  // a mate search was asked for; its argument is ignored

  // Whether any clock (remaining time, increment or byoyomi) was given.
  bool has_clock() const;
};

struct ParsedGo {
  GoRequest request;
  std::vector<std::string> complaints;  // one per parameter that was skipped
};

// `words` are the words after "go".
ParsedGo parse_go(const std::vector<std::string_view>& words);

}  // namespace m_shougi_ai
