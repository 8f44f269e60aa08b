// Times get_best_move of a build of the shared library at depths 5 to 8 on
// the benchmark positions, side by side with an older build and with the
// straightforward search, and checks that every answer is the same move.
//
//   depth_bench [--depths=5-8] [--positions=1,3-5] [--positions-file=PATH]
//               [--library=PATH] [--against=PATH] [--straightforward-depths=4,5]
//               [--repeat=N]
//
// --library   the build measured (default: this build tree's library)
// --against   an older build: its calls alternate with the measured build's
// --straightforward-depths   the in-tree straightforward search against the
//             measured build, side by side, at these depths
// --repeat    calls of each per position; the median CPU time counts
//
// Every move must agree; a mismatch is reported and the exit status is 1.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_positions.h"
#include "depth_table.h"
#include "loaded_library.h"
#include "move_choice/best_move.h"
#include "number_list.h"
#include "search/search.h"

namespace m_shougi_ai::bench {
namespace {

// At move number 1 get_best_move may answer its fixed opening move unsearched.
constexpr int kSearchedMoveNumber = 2;

struct Options {
  std::vector<int> depths{5, 6, 7, 8};
  std::vector<int> positions;  // from 1; empty means all
  std::string positions_file = default_bench_positions_path();
  std::string library = SHOUGI_AI_DEPTH_BENCH_LIBRARY;
  std::optional<std::string> against;
  std::vector<int> straightforward_depths;
  int repeat = 1;
};

void print_usage(std::FILE* stream) {
  std::fprintf(
      stream,
      "usage: depth_bench [--depths=5-8] [--positions=1,3-5] [--positions-file=PATH]\n"
      "                   [--library=PATH] [--against=PATH] [--straightforward-depths=4,5]\n"
      "                   [--repeat=N]\n");
}

int parse_repeat(const std::string& text) {
  const std::vector<int> numbers = parse_number_list(text);
  if (numbers.size() != 1 || numbers[0] < 1) throw std::invalid_argument("bad --repeat=" + text);
  return numbers[0];
}

// Throws std::invalid_argument on a flag it does not know.
Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::size_t equals = argument.find('=');
    const std::string flag = argument.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
    if (flag == "--depths") {
      options.depths = parse_number_list(value);
    } else if (flag == "--positions") {
      options.positions = parse_number_list(value);
    } else if (flag == "--positions-file") {
      options.positions_file = value;
    } else if (flag == "--library") {
      options.library = value;
    } else if (flag == "--against") {
      options.against = value;
    } else if (flag == "--straightforward-depths") {
      options.straightforward_depths = parse_number_list(value);
    } else if (flag == "--repeat") {
      options.repeat = parse_repeat(value);
    } else {
      throw std::invalid_argument("unknown argument " + argument);
    }
  }
  return options;
}

std::vector<NumberedPosition> chosen_positions(const Options& options,
                                               const std::vector<BenchPosition>& positions) {
  std::vector<NumberedPosition> chosen;
  if (options.positions.empty()) {
    for (std::size_t index = 0; index < positions.size(); ++index) {
      chosen.push_back({static_cast<int>(index) + 1, &positions[index]});
    }
  }
  for (int number : options.positions) {
    if (number < 1 || number > static_cast<int>(positions.size())) {
      throw std::invalid_argument("no position " + std::to_string(number) + " in " +
                                  options.positions_file);
    }
    chosen.push_back({number, &positions[number - 1]});
  }
  if (chosen.empty()) throw std::invalid_argument("no positions in " + options.positions_file);
  return chosen;
}

Contender library_contender(const std::string& label, const LoadedLibrary& library) {
  return {label, [&library](const BenchPosition& position, int depth) {
            return library.get_best_move(position, kSearchedMoveNumber, depth);
          }};
}

Contender straightforward_contender() {
  return {"straightforward", [](const BenchPosition& position, int depth) {
            SearchContext context;
            return straightforward_search_root(position.board.data(), position.hand.data(),
                                               position.side_to_move, depth, context)
                .move_code;
          }};
}

// The search behind get_best_move, compiled into this program from this
// source tree, with a context that counts the nodes.
CountedSearch count_in_tree_nodes(const BenchPosition& position, int depth) {
  SearchContext context;
  const RootResult result = search_root(position.board.data(), position.hand.data(),
                                        position.side_to_move, depth, context);
  return {context.nodes, result.move_code};
}

std::string calls_note(int repeat) {
  return "CPU time per call, median of " + std::to_string(repeat) + " call(s) each";
}

int run_library_depths(const Options& options, const std::vector<NumberedPosition>& positions,
                       const LoadedLibrary& library, const LoadedLibrary* against) {
  int mismatches = 0;
  for (int depth : options.depths) {
    DepthTable table{
        "depth " + std::to_string(depth) + ": get_best_move, " + calls_note(options.repeat),
        depth,
        options.repeat,
        {library_contender("this", library)},
        count_in_tree_nodes};
    if (against != nullptr) table.contenders.push_back(library_contender("other", *against));
    mismatches += run_depth_table(table, positions);
  }
  return mismatches;
}

int run_straightforward_depths(const Options& options,
                               const std::vector<NumberedPosition>& positions,
                               const LoadedLibrary& library) {
  int mismatches = 0;
  for (int depth : options.straightforward_depths) {
    const DepthTable table{"depth " + std::to_string(depth) +
                               ": get_best_move against the straightforward search, " +
                               calls_note(options.repeat),
                           depth,
                           options.repeat,
                           {library_contender("this", library), straightforward_contender()},
                           {}};
    mismatches += run_depth_table(table, positions);
  }
  return mismatches;
}

int run(const Options& options) {
  const std::vector<BenchPosition> positions = load_bench_positions(options.positions_file);
  const std::vector<NumberedPosition> chosen = chosen_positions(options, positions);
  const LoadedLibrary library(options.library);
  std::unique_ptr<LoadedLibrary> against;
  if (options.against) against = std::make_unique<LoadedLibrary>(*options.against);
  std::printf("this:  %s\n", library.path().c_str());
  if (against) std::printf("other: %s\n", against->path().c_str());
  std::printf("positions: %s (%zu of %zu)\n", options.positions_file.c_str(), chosen.size(),
              positions.size());

  const int mismatches = run_library_depths(options, chosen, library, against.get()) +
                         run_straightforward_depths(options, chosen, library);
  if (mismatches > 0) {
    std::printf("\nFAILED: %d table row(s) with different moves (see MOVE MISMATCH above)\n",
                mismatches);
    return 1;
  }
  std::printf("\nAll moves agree.\n");
  return 0;
}

}  // namespace
}  // namespace m_shougi_ai::bench

int main(int argc, char** argv) {
  using namespace m_shougi_ai::bench;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    print_usage(stdout);
    return 0;
  }
  try {
    return run(parse_options(argc, argv));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "depth_bench: %s\n", error.what());
    print_usage(stderr);
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "depth_bench: %s\n", error.what());
    return 2;
  }
}
