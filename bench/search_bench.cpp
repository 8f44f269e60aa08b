// Time per call and nodes searched at depths 1 to 3 on the benchmark position
// set, for the straightforward search (the baseline, "straightforward/...") and for
// the exported get_best_move ("get_best_move/...", the fast engine where it
// models the position). Run: build/bench/search_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "bench_positions.h"
#include "move_choice/best_move.h"
#include "search/search.h"

namespace {

using m_shougi_ai::bench::BenchPosition;

using RootSearch = m_shougi_ai::RootResult (*)(const m_shougi_ai::Cell*, const m_shougi_ai::Cell*,
                                               int, int, m_shougi_ai::SearchContext&);

// Every call searches the same tree; the node count of one search is reported.
void search_position(benchmark::State& state, RootSearch search, const BenchPosition& position,
                     int depth) {
  for (auto _ : state) {
    m_shougi_ai::SearchContext context;
    benchmark::DoNotOptimize(
        search(position.board.data(), position.hand.data(), position.side_to_move, depth, context));
  }
  m_shougi_ai::SearchContext context;
  search(position.board.data(), position.hand.data(), position.side_to_move, depth, context);
  state.counters["nodes"] = static_cast<double>(context.nodes);
  state.counters["nodes/s"] = benchmark::Counter(
      static_cast<double>(context.nodes) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
  static const std::vector<BenchPosition> positions =
      m_shougi_ai::bench::load_bench_positions(m_shougi_ai::bench::default_bench_positions_path());
  const std::pair<const char*, RootSearch> searches[] = {
      {"straightforward", m_shougi_ai::straightforward_search_root},
      {"get_best_move", [](const m_shougi_ai::Cell* board, const m_shougi_ai::Cell* hand,
                           int player, int depth, m_shougi_ai::SearchContext& context) {
         return m_shougi_ai::search_root(board, hand, player, depth, context);
       }}};
  for (const auto& [search_name, search] : searches) {
    for (int depth = 1; depth <= 3; ++depth) {
      for (const BenchPosition& position : positions) {
        const std::string name =
            std::string(search_name) + "/depth" + std::to_string(depth) + "/" + position.name;
        benchmark::RegisterBenchmark(name.c_str(), search_position, search, position, depth)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
