/*
 * Turns a search result into the text of a USI info line. depth_report joins the counters, the
 * score and the principal variation; usi_score turns the root score to the side to move, and the
 * variation is replayed move by move from the root.
 */
#include "cli/search_report.h"

#include <algorithm>
#include <cstdlib>

#include "notation/usi_move.h"
#include "search_common/scores.h"

namespace m_shougi_ai {
namespace {

constexpr std::int64_t kCentipawnsPerPoint = 10;

}  // namespace

std::string usi_score(std::int32_t root_score, int side_to_move, int depth) {
  // Widened before negating, as the lowest 32-bit value has no 32-bit negative.
  const std::int64_t score = side_to_move == kPlayer1 ? root_score : -std::int64_t{root_score};
  const std::int64_t magnitude = std::llabs(score);
  // A side mated with d plies of the search left scores kMateBase + d.
  if (magnitude >= kMateBase && magnitude <= kMateBase + depth) {
    // At depth 5 a magnitude of kMateBase + 2 gives 5 - 2 = 3 plies: "mate 3" for the winning
    // side, "mate -3" for the mated one.
    const std::int64_t plies = depth - (magnitude - kMateBase);
    return "mate " + std::to_string(score > 0 ? plies : -plies);
  }
  return "cp " + std::to_string(score * kCentipawnsPerPoint);
}

std::string principal_variation_text(const GamePosition& root, const RootResult& result) {
  std::string text;
  GamePosition position = root;
  for (int i = 0; i < result.principal_variation_length && i < kMaxPrincipalVariation; ++i) {
    // A code is decoded in the position the earlier moves led to, so nothing after a bad one could
    // be read.
    const auto move = engine_move_from_code(position, result.principal_variation[i]);
    if (!move || fault_of(position, *move) != MoveFault::kNone) break;
    if (!text.empty()) text += ' ';
    text += format_usi_move(*move);
    position = after_move(position, *move);
  }
  return text;
}

std::string depth_report(const GamePosition& root, int depth, const RootResult& result,
                         std::uint64_t nodes, std::chrono::steady_clock::duration elapsed,
                         std::optional<int> hashfull) {
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // Less than a millisecond counts as one, which avoids dividing by zero: 500 nodes in 0 ms give
  // 500000.
  const auto nps = nodes * 1000 / static_cast<std::uint64_t>(std::max<long long>(milliseconds, 1));
  std::string line = "depth " + std::to_string(depth) + " nodes " + std::to_string(nodes) +
                     " time " + std::to_string(milliseconds) + " nps " + std::to_string(nps);
  if (hashfull) line += " hashfull " + std::to_string(*hashfull);
  line += " score " + usi_score(result.score, root.side_to_move, depth);
  const std::string variation = principal_variation_text(root, result);
  if (!variation.empty()) line += " pv " + variation;
  return line;
}

}  // namespace m_shougi_ai
