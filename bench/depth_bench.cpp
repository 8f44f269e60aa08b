// Times get_best_move of a build of the shared library at depths 5 to 8 on
// the benchmark positions, side by side with an older build and with the
// straightforward search, and checks that every answer is the same move.
//
//   depth_bench [--depths=5-8] [--positions=1,3-5] [--positions-file=PATH]
//               [--library=PATH] [--against=PATH] [--straightforward-depths=4,5]
//               [--repeat=N] [--without=NAME[,NAME...]] [--summary]
//   depth_bench --signature [--positions-file=PATH]
//
// --library   the build measured (default: this build tree's library)
// --against   an older build: its calls alternate with the measured build's
// --straightforward-depths   the in-tree straightforward search against the
//             measured build, side by side, at these depths
// --repeat    calls of each per position; the median CPU time counts
// --without   the in-tree fast search with every refinement, against the
//             same search with the named refinements off (names as in
//             docs/fast-search.md): what they are worth, side by side;
//             depths 5 and 6 unless --depths says otherwise
// --summary   leave out the row of each position: the summary lines alone
//             (a mismatch is still reported)
// --signature the total of the in-tree fast search's nodes over the
//             positions at depths 1 to 5, one number that changes exactly
//             when the search's tree does (bench/signature.txt holds it)
//
// With a baseline, the ratios are summed up by phase of the game as well:
// the positions grouped by their names' text before the first '-'
// ("middle-042" is a middle game).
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
#include "fast_engine/fast_search.h"
#include "loaded_library.h"
#include "move_choice/best_move.h"
#include "number_list.h"
#include "search/search.h"

namespace m_shougi_ai::bench {
namespace {

// At move number 1 get_best_move may answer its fixed opening move unsearched.
constexpr int kSearchedMoveNumber = 2;

struct Options {
  std::vector<int> depths;     // empty: the default for what is measured
  std::vector<int> positions;  // from 1; empty means all
  std::string positions_file = default_bench_positions_path();
  std::string library = SHOUGI_AI_DEPTH_BENCH_LIBRARY;
  std::optional<std::string> against;
  std::vector<int> straightforward_depths;
  int repeat = 1;
  std::vector<std::string> without;  // refinement names
  bool summary = false;
  bool signature = false;
};

void print_usage(std::FILE* stream) {
  std::fprintf(
      stream,
      "usage: depth_bench [--depths=5-8] [--positions=1,3-5] [--positions-file=PATH]\n"
      "                   [--library=PATH] [--against=PATH] [--straightforward-depths=4,5]\n"
      "                   [--repeat=N] [--without=NAME[,NAME...]] [--summary]\n"
      "       depth_bench --signature [--positions-file=PATH]\n");
}

// Names separated by commas, each a refinement of the fast search.
std::vector<std::string> parse_refinement_names(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string name = text.substr(start, comma - start);
    if (fast_engine::refinement_named(name) == nullptr) {
      std::string known;
      for (const fast_engine::Refinement& refinement : fast_engine::kRefinements) {
        known += ' ';
        known += refinement.name;
      }
      throw std::invalid_argument("no refinement named '" + name + "'; known:" + known);
    }
    names.push_back(name);
    start = comma + 1;
  }
  return names;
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
    } else if (flag == "--without") {
      options.without = parse_refinement_names(value);
    } else if (argument == "--summary") {
      options.summary = true;
    } else if (argument == "--signature") {
      options.signature = true;
    } else {
      throw std::invalid_argument("unknown argument " + argument);
    }
  }
  if (!options.without.empty() && options.against) {
    throw std::invalid_argument("--without and --against each set a baseline: give one");
  }
  // A refinement off can make a deep search many times slower: --without
  // measures at depths 5 and 6 unless told otherwise.
  if (options.depths.empty()) {
    options.depths =
        options.without.empty() ? std::vector<int>{5, 6, 7, 8} : std::vector<int>{5, 6};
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

fast_engine::SearchFeatures features_without(const std::vector<std::string>& names) {
  fast_engine::SearchFeatures features;
  for (const std::string& name : names)
    features.*fast_engine::refinement_named(name)->enabled = false;
  return features;
}

// The in-tree fast search with `features`: both sides of a --without
// comparison run the same compiled code.
Contender fast_search_contender(const std::string& label,
                                const fast_engine::SearchFeatures& features) {
  return {label, [features](const BenchPosition& position, int depth) {
            SearchContext context;
            return fast_engine::fast_search_root(position.board.data(), position.hand.data(),
                                                 position.side_to_move, depth, context, features)
                .move_code;
          }};
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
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

// The in-tree search with every refinement against the same with some off.
int run_without_depths(const Options& options, const std::vector<NumberedPosition>& positions) {
  int mismatches = 0;
  for (int depth : options.depths) {
    const DepthTable table{"depth " + std::to_string(depth) + ": in-tree fast search, with every " +
                               "refinement and without " + joined(options.without) + ", " +
                               calls_note(options.repeat),
                           depth,
                           options.repeat,
                           {fast_search_contender("with", fast_engine::SearchFeatures{}),
                            fast_search_contender("without", features_without(options.without))},
                           count_in_tree_nodes,
                           !options.summary};
    mismatches += run_depth_table(table, positions);
  }
  return mismatches;
}

constexpr int kSignatureDepths = 5;

// The node counts of the in-tree search at depths 1 to kSignatureDepths,
// summed over the positions.
int run_signature(const std::vector<NumberedPosition>& positions) {
  std::uint64_t total = 0;
  for (int depth = 1; depth <= kSignatureDepths; ++depth) {
    for (const NumberedPosition& numbered : positions) {
      total += count_in_tree_nodes(*numbered.position, depth).nodes;
    }
  }
  std::printf("signature: %llu\n", static_cast<unsigned long long>(total));
  return 0;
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
        count_in_tree_nodes,
        !options.summary};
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
                           {},
                           !options.summary};
    mismatches += run_depth_table(table, positions);
  }
  return mismatches;
}

int run(const Options& options) {
  const std::vector<BenchPosition> positions = load_bench_positions(options.positions_file);
  const std::vector<NumberedPosition> chosen = chosen_positions(options, positions);
  if (options.signature) return run_signature(chosen);
  const LoadedLibrary library(options.library);
  std::unique_ptr<LoadedLibrary> against;
  if (options.against) against = std::make_unique<LoadedLibrary>(*options.against);
  std::printf("this:  %s\n", library.path().c_str());
  if (against) std::printf("other: %s\n", against->path().c_str());
  std::printf("positions: %s (%zu of %zu)\n", options.positions_file.c_str(), chosen.size(),
              positions.size());

  const int mismatches =
      (options.without.empty() ? run_library_depths(options, chosen, library, against.get())
                               : run_without_depths(options, chosen)) +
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
