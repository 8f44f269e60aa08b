// One depth of the depth benchmark: every position timed side by side, a row
// printed as soon as it is measured, then the summary lines. The first
// contender is the one measured and a second one, when given, the baseline:
// the ratio is the baseline's time over the measured one's, the speed-up,
// summed up over all positions and by phase of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench_positions.h"
#include "side_by_side.h"

namespace m_shougi_ai::bench {

struct NumberedPosition {
  int number = 0;  // from 1, in the position file's order
  const BenchPosition* position = nullptr;
};

// An untimed search that reports its effort; its move is checked as well.
struct CountedSearch {
  std::uint64_t nodes = 0;
  std::int32_t move_code = 0;
};
using NodeCounter = std::function<CountedSearch(const BenchPosition& position, int depth)>;

struct DepthTable {
  std::string title;
  int depth = 1;
  int rounds = 1;
  std::vector<Contender> contenders;  // one or two
  NodeCounter count_nodes;            // may be empty
  bool rows_printed = true;           // false: the summary alone (and any mismatch)
};

// Prints the table and its summary; answers how many positions got
// different moves (from the contenders, the counted search or repeated calls).
int run_depth_table(const DepthTable& table, const std::vector<NumberedPosition>& positions);

}  // namespace m_shougi_ai::bench
