// Time per get_best_move call and nodes searched, at depths 1 to 3, on the
// benchmark position set. Run: build/bench/search_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "bench_positions.h"
#include "search/search.h"
#include "shougi_ai.h"

namespace {

using m_shougi_ai::bench::BenchPosition;

// Every call searches the same tree; the node count of one search is reported.
void search_position(benchmark::State& state, const BenchPosition& position, int depth) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ::get_best_move(position.board.data(), position.hand.data(), position.side_to_move, 2, depth));
  }
  m_shougi_ai::SearchContext context;
  m_shougi_ai::search_root(position.board.data(), position.hand.data(), position.side_to_move, depth,
                           context);
  state.counters["nodes"] = static_cast<double>(context.nodes);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(context.nodes) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
  static const std::vector<BenchPosition> positions =
      m_shougi_ai::bench::load_bench_positions(m_shougi_ai::bench::default_bench_positions_path());
  for (int depth = 1; depth <= 3; ++depth) {
    for (const BenchPosition& position : positions) {
      benchmark::RegisterBenchmark(("depth" + std::to_string(depth) + "/" + position.name).c_str(),
                                   search_position, position, depth)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
