// The benchmark's position set: SFEN lines read into mailbox positions.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "position/position.h"

namespace m_shougi_ai::bench {

struct BenchPosition {
  std::array<Cell, kBoardCells> board{};
  std::array<Cell, kHandSlots> hand{};
  int side_to_move = kSide1;
  std::string label;
};

// Parses one SFEN position ("board side hands [move number]"). Returns false
// and says why in `error` when the text is not a position.
bool parse_sfen(const std::string& text, BenchPosition& position, std::string& error);

// Every position of the file (blank lines and lines starting with # skipped;
// text after # is the label). Throws std::runtime_error naming the bad line.
std::vector<BenchPosition> load_positions(const std::string& path);

}  // namespace m_shougi_ai::bench
