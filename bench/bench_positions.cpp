/*
 * Reads the benchmark positions from a text file into memory, line by line. Blank lines and '#'
 * lines are skipped, the rest is split at the first '|', and the part after it goes through
 * parse_sfen, so the first bad line ends the load with an exception quoting it.
 */
#include "bench_positions.h"

#include <fstream>
#include <stdexcept>

#include "notation/sfen.h"

namespace m_shougi_ai::bench {
namespace {

// Also drops a trailing "\r", so files with CRLF line ends work. For a lone "\r", last is npos and
// the length wraps to 0, giving "".
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

}  // namespace

std::vector<BenchPosition> load_bench_positions(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<BenchPosition> positions;
  std::string line;
  while (std::getline(file, line)) {
    if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
    const auto bar = line.find('|');
    if (bar == std::string::npos) throw std::runtime_error("no '|' in: " + line);
    const Parsed<GamePosition> parsed = parse_sfen(trimmed(line.substr(bar + 1)));
    if (!parsed.ok()) throw std::runtime_error(parsed.error() + " in: " + line);
    BenchPosition position;
    position.name = trimmed(line.substr(0, bar));
    position.board = parsed.value().board;
    position.hand = parsed.value().hand;
    position.side_to_move = parsed.value().side_to_move;
    positions.push_back(position);
  }
  return positions;
}

std::string default_bench_positions_path() { return SHOUGI_AI_BENCH_POSITIONS; }

}  // namespace m_shougi_ai::bench
