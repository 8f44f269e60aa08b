#include "cli/iterative_deepening.h"

#include <vector>

#include "cli/root_helpers.h"
#include "cli/search_report.h"
#include "move_choice/best_move.h"
#include "notation/usi_move.h"
#include "search_common/deepening_schedule.h"

namespace m_shougi_ai {
namespace {

// Going by two from a depth pays only when the depth two further can
// complete. In the game positions measured depth 8 took 15 to 300 times as
// long as the depths up to 6 together (once, a few milliseconds in all, 10
// times), and under a byoyomi of 1000 no move whose depth 6 completed after
// 45 ms completed depth 8. When the clock cannot give it that much, the
// next depth is searched instead: a deeper answer than the search would be
// left with.
constexpr int kLeastGrowthOverTwoDepths = 15;

// Writes an `info` line per completed depth and keeps the deepest answer;
// tells the stopper, which ends the search once the soft limit has passed.
class InfoLines final : public DepthListener {
 public:
  InfoLines(const GamePosition& position, SearchClock::time_point start, SearchStopper& stopper,
            const LineWriter& write, const fast_engine::TranspositionTable* table,
            SearchContext& context)
      : position_(position),
        start_(start),
        stopper_(stopper),
        write_(write),
        table_(table),
        context_(context),
        by_two_(context.every_depth_through.has_value()) {}

  void depth_completed(int depth, const RootResult& result, std::uint64_t nodes) override {
    deepest_ = result;
    deepest_depth_ = depth;
    std::optional<int> hashfull;
    const SearchClock::duration elapsed = SearchClock::now() - start_;
    if (table_ != nullptr) hashfull = table_->permille_full();
    write_("info " + depth_report(position_, depth, result, nodes, elapsed, hashfull));
    if (by_two_ && depth == kDepthBeforeEight &&
        !stopper_.leaves_time_for(elapsed * (kLeastGrowthOverTwoDepths - 1))) {
      context_.every_depth_through = depth + 1;
    }
    stopper_.depth_completed();
  }

  const std::optional<RootResult>& deepest() const { return deepest_; }
  int deepest_depth() const { return deepest_depth_; }

 private:
  const GamePosition& position_;
  const SearchClock::time_point start_;
  SearchStopper& stopper_;
  const LineWriter& write_;
  const fast_engine::TranspositionTable* table_;
  SearchContext& context_;
  const bool by_two_;  // the plan goes by two past some depth: the clock decides
  std::optional<RootResult> deepest_;
  int deepest_depth_ = 0;
};

// `legal` must not be empty, since front() on an empty vector is undefined; search_iteratively
// returns earlier in that case.
PlayedMove first_legal_move(const std::vector<PlayedMove>& legal, const std::string& why,
                            const LineWriter& write) {
  write("info string " + why + "; playing the first legal move, " + format_usi_move(legal.front()));
  return legal.front();
}

}  // namespace

std::optional<PlayedMove> search_iteratively(const GamePosition& position, const SearchPlan& plan,
                                             SearchClock::time_point start, SearchStopper& stopper,
                                             const LineWriter& write,
                                             fast_engine::TranspositionTable* table) {
  const std::vector<PlayedMove> legal = engine_legal_moves(position);
  if (legal.empty()) {
    write("info string no legal move");
    return std::nullopt;
  }

  SearchContext context;
  context.every_depth_through = plan.every_depth_through;
  RootHelpers helpers(plan.threads - 1);
  InfoLines info(position, start, stopper, write, table, context);
  context.stop_request = stopper.stop_flag();
  context.depth_listener = &info;
  search_root(position.board.data(), position.hand.data(), position.side_to_move, plan.max_depth,
              context, table, plan.threads > 1 ? &helpers : nullptr);
  if (context.stopped && info.deepest_depth() < plan.max_depth) {
    const int stopped_depth = next_iteration(info.deepest_depth(), plan.max_depth,
                                             context.every_depth_through.value_or(plan.max_depth));
    write("info string depth " + std::to_string(stopped_depth) + " stopped before it completed");
  }

  const std::optional<RootResult>& deepest = info.deepest();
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
