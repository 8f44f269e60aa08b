// The benchmark position sets (bench/positions*.txt): one named position a
// line. A name starts with the phase of the game ("middle-042").
#pragma once

#include <array>
#include <string>
#include <vector>

#include "position/position.h"

namespace m_shougi_ai::bench {

struct BenchPosition {
  std::string name;
  std::array<Cell, kBoardCells> board{};
  std::array<Cell, kHandSlots> hand{};
  int side_to_move = kPlayer1;
};

// Reads "name | sfen" lines; '#' starts a comment line. Throws on bad lines.
std::vector<BenchPosition> load_bench_positions(const std::string& path);

// The file shipped beside the benchmark sources.
std::string default_bench_positions_path();

}  // namespace m_shougi_ai::bench
