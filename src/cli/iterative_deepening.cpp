#include "cli/iterative_deepening.h"

#include <algorithm>
#include <vector>

#include "cli/search_report.h"
#include "move_choice/best_move.h"
#include "notation/usi_move.h"

namespace m_shougi_ai {
namespace {

std::string info_line(const GamePosition& position, int depth, const RootResult& result,
                      std::uint64_t nodes, SearchClock::duration elapsed) {
  const auto milliseconds = std::chrono::duration_cast<Milliseconds>(elapsed).count();
  const auto nps = nodes * 1000 / static_cast<std::uint64_t>(std::max<long long>(milliseconds, 1));
  std::string line = "info depth " + std::to_string(depth) + " nodes " + std::to_string(nodes) +
                     " time " + std::to_string(milliseconds) + " nps " + std::to_string(nps) +
                     " score " + usi_score(result.score, position.side_to_move, depth);
  const std::string variation = principal_variation_text(position, result);
  if (!variation.empty()) line += " pv " + variation;
  return line;
}

PlayedMove first_legal_move(const std::vector<PlayedMove>& legal, const std::string& why,
                            const LineWriter& write) {
  write("info string " + why + "; playing the first legal move, " + format_usi_move(legal.front()));
  return legal.front();
}

}  // namespace

std::optional<PlayedMove> search_iteratively(const GamePosition& position, int max_depth,
                                             SearchClock::time_point start,
                                             SearchStopper& stopper, const LineWriter& write) {
  const std::vector<PlayedMove> legal = engine_legal_moves(position);
  if (legal.empty()) {
    write("info string no legal move");
    return std::nullopt;
  }

  std::optional<RootResult> deepest;
  std::uint64_t nodes = 0;
  for (int depth = 1; depth <= max_depth; ++depth) {
    if (depth > 1 && (stopper.must_stop() || stopper.past_soft_limit())) break;
    SearchContext context;
    context.stop_request = stopper.stop_flag();
    const RootResult result = search_root(position.board.data(), position.hand.data(),
                                          position.side_to_move, depth, context);
    nodes += context.nodes;
    if (context.stopped) {
      write("info string depth " + std::to_string(depth) + " stopped before it completed");
      break;
    }
    deepest = result;
    write(info_line(position, depth, result, nodes, SearchClock::now() - start));
  }

  if (!deepest) return first_legal_move(legal, "no depth completed", write);
  if (deepest->move_code == kNothingBeatBoundCode) {
    return first_legal_move(legal, "the search answered -9900 (no move beat its initial bound)",
                            write);
  }
  const auto chosen = engine_move_from_code(position, deepest->move_code);
  if (!chosen || fault_of(position, *chosen) != MoveFault::kNone) {
    return first_legal_move(
        legal, "the search answered " + std::to_string(deepest->move_code) + ", no legal move",
        write);
  }
  return chosen;
}

}  // namespace m_shougi_ai
