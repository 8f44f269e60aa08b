/*
 * Works in two passes: a loop over the positions measures, prints and stores one row for each,
 * then the summaries read the stored rows back. Rows and positions keep the same order, so the
 * index of an extreme time or ratio also finds the position's name. Differing moves do not stop
 * the run; they are reported at once and counted for the caller. The position list must not be
 * empty, because the warm-up takes its first entry and the summaries dereference a minimum or
 * maximum.
 */
#include "depth_table.h"

#include <algorithm>
#include <cstdio>

#include "phase_ratios.h"

namespace m_shougi_ai::bench {
namespace {

// `timings` is read by the same index as the table's contenders, which pairs each label with its
// figures. `counted` stays empty when the table has no node counter.
struct Row {
  std::vector<ContenderTiming> timings;
  std::optional<CountedSearch> counted;
  bool moves_agree = true;
};

bool has_baseline(const DepthTable& table) { return table.contenders.size() > 1; }

// Needs a second contender, so callers check has_baseline first. Labels "this" and "other" give
// "other/this", the same order as the division in ratio_of.
std::string ratio_label(const DepthTable& table) {
  return table.contenders[1].label + "/" + table.contenders[0].label;
}

// Microsecond calls would otherwise divide by a zero reading.
double ratio_of(const Row& row) {
  constexpr double kClockResolution = 1e-9;
  // Raising both readings to one nanosecond also keeps the ratio above zero: 2 microseconds over a
  // zero reading gives 2000, two zero readings give 1.
  return std::max(row.timings[1].seconds, kClockResolution) /
         std::max(row.timings[0].seconds, kClockResolution);
}

// Everything is compared with the first contender's move. A contender whose answer varied between
// calls fails the row even if its recorded move matches.
bool moves_agree(const Row& row) {
  const std::int32_t first = row.timings[0].move_code;
  for (const ContenderTiming& timing : row.timings) {
    if (timing.move_code != first || !timing.same_move_every_call) return false;
  }
  return !row.counted || row.counted->move_code == first;
}

Row measure(const DepthTable& table, const BenchPosition& position) {
  Row row;
  row.timings = time_side_by_side(table.contenders, position, table.depth, table.rounds);
  // Runs after the timing has finished, so the counting search adds nothing to the measured
  // seconds. An empty std::function tests as false.
  if (table.count_nodes) row.counted = table.count_nodes(position, table.depth);
  row.moves_agree = moves_agree(row);
  return row;
}

void print_header(const DepthTable& table) {
  std::printf("\n%s\n", table.title.c_str());
  if (!table.rows_printed) return;
  std::printf("%4s", "pos");
  for (const Contender& contender : table.contenders) {
    std::printf(" %14s", (contender.label + " ms").c_str());
  }
  if (has_baseline(table)) std::printf(" %14s", ratio_label(table).c_str());
  for (const Contender& contender : table.contenders) {
    std::printf(" %14s", (contender.label + " move").c_str());
  }
  if (table.count_nodes) std::printf(" %14s", "nodes");
  std::printf(" %5s  %s\n", "same", "name");
}

void print_row(const DepthTable& table, const NumberedPosition& numbered, const Row& row) {
  std::printf("%4d", numbered.number);
  for (const ContenderTiming& timing : row.timings) std::printf(" %14.3f", timing.seconds * 1e3);
  // Width 13 plus the "x" fills the 14 columns of the header.
  if (has_baseline(table)) std::printf(" %13.2fx", ratio_of(row));
  for (const ContenderTiming& timing : row.timings) std::printf(" %14d", timing.move_code);
  if (row.counted) std::printf(" %14llu", static_cast<unsigned long long>(row.counted->nodes));
  std::printf(" %5s  %s\n", row.moves_agree ? "yes" : "NO", numbered.position->name.c_str());
}

// Names the depth and position itself, since it is printed even when the rows are left out.
void print_mismatch(const DepthTable& table, const NumberedPosition& numbered, const Row& row) {
  std::printf("!!! MOVE MISMATCH at depth %d on position %d (%s):", table.depth, numbered.number,
              numbered.position->name.c_str());
  for (std::size_t index = 0; index < row.timings.size(); ++index) {
    std::printf("%s %s %d%s", index == 0 ? "" : ",", table.contenders[index].label.c_str(),
                row.timings[index].move_code,
                row.timings[index].same_move_every_call ? "" : " (not on every call)");
  }
  if (row.counted) std::printf(", in-tree search %d", row.counted->move_code);
  std::printf("\n");
}

void print_time_summary(const DepthTable& table, const std::vector<NumberedPosition>& positions,
                        const std::vector<Row>& rows, std::size_t contender) {
  std::vector<double> seconds;
  for (const Row& row : rows) seconds.push_back(row.timings[contender].seconds);
  const auto slowest = std::max_element(seconds.begin(), seconds.end()) - seconds.begin();
  std::printf("depth %d %s: median %.3f ms, slowest %.3f ms (%s) per call\n", table.depth,
              table.contenders[contender].label.c_str(), median_of(seconds) * 1e3,
              seconds[slowest] * 1e3, positions[slowest].position->name.c_str());
}

// Dereferences `counted` in every row, so it may only be called when the table has a node counter;
// measure then fills the field each time.
void print_nodes_summary(const DepthTable& table, const std::vector<Row>& rows) {
  unsigned long long nodes = 0;
  for (const Row& row : rows) nodes += row.counted->nodes;
  std::printf("depth %d nodes over %zu positions (in-tree search): %llu\n", table.depth,
              rows.size(), nodes);
}

void print_ratio_summary(const DepthTable& table, const std::vector<NumberedPosition>& positions,
                         const std::vector<Row>& rows) {
  std::vector<double> ratios;
  for (const Row& row : rows) ratios.push_back(ratio_of(row));
  // Below 1 the measured contender was slower: 0.80x means the baseline needed only 80% of its
  // time.
  const auto lowest = std::min_element(ratios.begin(), ratios.end()) - ratios.begin();
  const auto highest = std::max_element(ratios.begin(), ratios.end()) - ratios.begin();
  std::printf(
      "depth %d ratio %s: geometric mean %.2fx, lowest %.2fx (%s), highest %.2fx (%s) over %zu "
      "positions\n",
      table.depth, ratio_label(table).c_str(), geometric_mean(ratios), ratios[lowest],
      positions[lowest].position->name.c_str(), ratios[highest],
      positions[highest].position->name.c_str(), ratios.size());
  print_phase_ratios("depth " + std::to_string(table.depth) + " ratio " + ratio_label(table) +
                         " by phase (the name up to its first '-'):",
                     positions, ratios);
}

// The first calls of a process meet cold caches and stack pages not yet
// mapped, which would count against whichever contender is timed first.
void warm_up(const DepthTable& table, const BenchPosition& position) {
  constexpr int kWarmUpDepth = 3;
  for (const Contender& contender : table.contenders) {
    // The answer is dropped. A depth 8 table warms up at depth 3, a depth 2 table at depth 2.
    contender.choose_move(position, std::min(table.depth, kWarmUpDepth));
  }
}

}  // namespace

int run_depth_table(const DepthTable& table, const std::vector<NumberedPosition>& positions) {
  warm_up(table, *positions.front().position);
  print_header(table);
  std::vector<Row> rows;
  int mismatches = 0;
  for (const NumberedPosition& numbered : positions) {
    rows.push_back(measure(table, *numbered.position));
    if (table.rows_printed) print_row(table, numbered, rows.back());
    if (!rows.back().moves_agree) {
      print_mismatch(table, numbered, rows.back());
      // Goes up once per position, however many of its moves differ.
      ++mismatches;
    }
    // Output to a pipe or file is usually buffered in blocks, so without this a finished row could
    // stay unseen during the next long search.
    std::fflush(stdout);
  }
  for (std::size_t contender = 0; contender < table.contenders.size(); ++contender) {
    print_time_summary(table, positions, rows, contender);
  }
  if (table.count_nodes) print_nodes_summary(table, rows);
  if (has_baseline(table)) print_ratio_summary(table, positions, rows);
  return mismatches;
}

}  // namespace m_shougi_ai::bench
