// The fast search against the straightforward search, side by side in one
// run on the same positions: per position the time of a call of each, their
// ratio, the nodes and nodes per second of each, and the geometric mean of
// the ratios per depth. Both answers are compared as well.
//
//   fast_vs_straightforward_bench [--depths=4,5] [--positions=1,3-5]
//                             [--positions_file=PATH] [Google Benchmark flags]
//
// Positions are numbered from 1 in file order (default: bench/positions.txt).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench_positions.h"
#include "fast_engine/fast_search.h"
#include "number_list.h"
#include "search/search.h"

namespace m_shougi_ai::bench {
namespace {

struct Options {
  std::vector<int> depths{4, 5};
  std::vector<int> positions;  // 1-based; empty means all
  std::string positions_file = default_bench_positions_path();
};

// Takes this program's own flags out of argv, leaving Google Benchmark's.
Options take_options(int& argc, char** argv) {
  Options options;
  // Slot 0 holds the program name and stays. Arguments that are kept move down over the ones taken
  // out, and argc is shortened to match at the end.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Gives the text after the flag, or an empty string when the argument does not start with it.
    // A flag with nothing after the '=' therefore counts as no match and stays in argv. The '=' in
    // the prefix keeps "--positions=" from matching "--positions_file=".
    auto value_of = [&](const char* flag) {
      return argument.rfind(flag, 0) == 0 ? argument.substr(std::strlen(flag)) : std::string();
    };
    if (!value_of("--depths=").empty()) {
      options.depths = parse_number_list(value_of("--depths="));
    } else if (!value_of("--positions=").empty()) {
      options.positions = parse_number_list(value_of("--positions="));
    } else if (!value_of("--positions_file=").empty()) {
      options.positions_file = value_of("--positions_file=");
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return options;
}

enum class Engine { kStraightforward, kFast };

// nodes_per_call is an average over the iterations, while the move and score are those of the last
// one.
struct Outcome {
  double nodes_per_call = 0;
  std::int32_t move_code = 0;
  std::int32_t score = 0;
};

// The ordering makes it usable as a std::map key; a new field has to join both ties, or runs
// differing only in it would share one entry.
struct Key {
  int depth;
  int position;
  Engine engine;
  bool operator<(const Key& other) const {
    return std::tie(depth, position, engine) < std::tie(other.depth, other.position, other.engine);
  }
};

// Filled by run_search while the benchmarks run and read by print_table afterwards.
std::map<Key, Outcome> outcomes;
std::map<std::string, Key> keys_by_name;

// Google Benchmark may call this several times for one benchmark while it looks for a suitable
// iteration count. Each call overwrites the outcome under its key, so the last one stays.
void run_search(benchmark::State& state, const BenchPosition& position, Key key) {
  std::uint64_t nodes = 0;
  RootResult result;
  for (auto _ : state) {
    // A new context for every iteration keeps the searches independent and lets context.nodes be
    // added up per call: three iterations of 1000 nodes make 3000, and 1000 per call.
    SearchContext context;
    result = key.engine == Engine::kFast
                 ? fast_engine::fast_search_root(position.board.data(), position.hand.data(),
                                                 position.side_to_move, key.depth, context)
                 : straightforward_search_root(position.board.data(), position.hand.data(),
                                               position.side_to_move, key.depth, context);
    // Keeps the compiler from dropping a search whose result is otherwise overwritten by the next
    // iteration.
    benchmark::DoNotOptimize(result);
    nodes += context.nodes;
  }
  // The flags choose the divisor for the same total: kAvgIterations divides it by the iterations,
  // kIsRate by the measured time.
  state.counters["nodes"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  outcomes[key] = Outcome{static_cast<double>(nodes) / static_cast<double>(state.iterations()),
                          result.move_code, result.score};
}

// Keeps the CPU time per call of every run for the side-by-side table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregate entries such as mean or median, and failed runs, are left out. With repetitions,
      // the last one's time stays under the name.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        // The adjusted time is in the run's own unit, and dividing by the multiplier turns it into
        // seconds: 12.5 ms / 1000 = 0.0125.
        seconds_[run.benchmark_name()] =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    // The base class still prints the usual console lines.
    ConsoleReporter::ReportRuns(runs);
  }

  // Answers 0 for a name without a recorded run, which print_table takes as not measured.
  double seconds_of(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

// Registration and the later time lookup both use this text, so it must be unique per key, as in
// "fast/depth:4/position:2".
std::string name_of(Key key) {
  return std::string(key.engine == Engine::kFast ? "fast" : "straightforward") +
         "/depth:" + std::to_string(key.depth) + "/position:" + std::to_string(key.position);
}

void print_table(const TableReporter& reporter, const Options& options,
                 const std::vector<BenchPosition>& positions, const std::vector<int>& chosen) {
  for (int depth : options.depths) {
    std::printf("\nDepth %d: time per call (CPU), fast vs straightforward\n", depth);
    std::printf("%4s %12s %12s %9s %12s %12s %12s %12s %6s  %s\n", "pos", "ref ms", "fast ms",
                "ratio", "ref nodes", "fast nodes", "ref nodes/s", "fast nodes/s", "same", "name");
    double log_sum = 0;
    int measured = 0;
    for (int number : chosen) {
      const Key straightforward{depth, number, Engine::kStraightforward};
      const Key fast{depth, number, Engine::kFast};
      const double straightforward_seconds = reporter.seconds_of(name_of(straightforward));
      const double fast_seconds = reporter.seconds_of(name_of(fast));
      // Skips pairs of which one side did not run, for example because of a benchmark filter. It
      // also keeps the divisions and the logarithm below away from zero.
      if (straightforward_seconds <= 0 || fast_seconds <= 0) continue;
      const Outcome& a = outcomes[straightforward];
      const Outcome& b = outcomes[fast];
      // Above 1 when the fast search is quicker: 0.2 s against 0.05 s gives 4.0.
      const double ratio = straightforward_seconds / fast_seconds;
      log_sum += std::log(ratio);
      ++measured;
      // Stricter than comparing moves alone: two searches that pick the same move with different
      // scores print "NO".
      const bool same = a.move_code == b.move_code && a.score == b.score;
      std::printf("%4d %12.3f %12.3f %9.1f %12.0f %12.0f %12.0f %12.0f %6s  %s\n", number,
                  straightforward_seconds * 1e3, fast_seconds * 1e3, ratio, a.nodes_per_call,
                  b.nodes_per_call, a.nodes_per_call / straightforward_seconds,
                  b.nodes_per_call / fast_seconds, same ? "yes" : "NO",
                  positions[number - 1].name.c_str());
    }
    if (measured > 0) {
      // The mean covers only the measured positions; with none, the line is left out, which avoids
      // dividing by zero.
      std::printf("Depth %d: geometric-mean speed-up over %d positions: %.1fx\n", depth, measured,
                  std::exp(log_sum / measured));
    }
  }
}

}  // namespace
}  // namespace m_shougi_ai::bench

// The order of steps matters. This program's flags must leave argv before Google Benchmark checks
// it, or they would be reported as unrecognized. The benchmarks are registered before the run, and
// the table is printed once the reporter holds the times.
int main(int argc, char** argv) {
  using namespace m_shougi_ai::bench;
  const Options options = take_options(argc, argv);
  const std::vector<BenchPosition> positions = load_bench_positions(options.positions_file);
  std::vector<int> chosen = options.positions;
  if (chosen.empty()) {
    for (int number = 1; number <= static_cast<int>(positions.size()); ++number)
      chosen.push_back(number);
  }
  for (int depth : options.depths) {
    for (int number : chosen) {
      // Checked while registering, so a bad number stops the program before anything is timed;
      // print_table later indexes by the same numbers unchecked.
      if (number < 1 || number > static_cast<int>(positions.size())) {
        std::fprintf(stderr, "no position %d in %s\n", number, options.positions_file.c_str());
        return 2;
      }
      const BenchPosition& position = positions[number - 1];
      for (Engine engine : {Engine::kStraightforward, Engine::kFast}) {
        const Key key{depth, number, engine};
        // The lambda runs only later, so it holds key by value and position by reference into
        // positions, which must stay alive and unchanged until the run ends.
        benchmark::RegisterBenchmark(name_of(key).c_str(), [&position,
                                                            key](benchmark::State& state) {
          run_search(state, position, key);
        })->Unit(benchmark::kMillisecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  print_table(reporter, options, positions, chosen);
  benchmark::Shutdown();
  return 0;
}
