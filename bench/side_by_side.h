// Times move choosers side by side on one position: their calls alternate
// (A, B, A, B, ...), so that a change in the machine's load falls on all of
// them alike, and each is measured in CPU time of the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench_positions.h"

namespace m_shougi_ai::bench {

// One of the move choosers set side by side: a build's get_best_move or an
// in-tree search.
struct Contender {
  std::string label;
  std::function<std::int32_t(const BenchPosition& position, int depth)> choose_move;
};

struct ContenderTiming {
  double seconds = 0;  // median CPU time per call
  std::int32_t move_code = 0;
  bool same_move_every_call = true;
};

// One timing per contender, in the contenders' order, over `rounds` calls of each.
std::vector<ContenderTiming> time_side_by_side(const std::vector<Contender>& contenders,
                                               const BenchPosition& position, int depth,
                                               int rounds);

double median_of(std::vector<double> values);

// Of positive values, not empty: the mean of ratios that treats 2x and 0.5x alike.
double geometric_mean(const std::vector<double>& values);

// CPU time of the calling thread, in seconds from an arbitrary start.
double thread_cpu_seconds();

}  // namespace m_shougi_ai::bench
