/*
 * Runs every contender once per round on the same position, keeps one CPU-time sample per call,
 * and reduces the samples to medians after the last round. Samples and results share the
 * contenders' indices, which is what ties a timing to its contender.
 */
#include "side_by_side.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace m_shougi_ai::bench {

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<ContenderTiming> time_side_by_side(const std::vector<Contender>& contenders,
                                               const BenchPosition& position, int depth,
                                               int rounds) {
  std::vector<std::vector<double>> seconds(contenders.size());
  std::vector<ContenderTiming> timings(contenders.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t index = 0; index < contenders.size(); ++index) {
      const double start = thread_cpu_seconds();
      const std::int32_t move_code = contenders[index].choose_move(position, depth);
      // The clock is read before push_back runs, so growing the vector is not counted in the
      // sample.
      seconds[index].push_back(thread_cpu_seconds() - start);
      ContenderTiming& timing = timings[index];
      if (round == 0) timing.move_code = move_code;
      // Round 0 sets the reference move; one differing answer later clears the flag for good.
      timing.same_move_every_call = timing.same_move_every_call && move_code == timing.move_code;
    }
  }
  for (std::size_t index = 0; index < contenders.size(); ++index) {
    timings[index].seconds = median_of(seconds[index]);
  }
  return timings;
}

double median_of(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // Sorted 1, 2, 4, 9 has middle 2, giving (2 + 4) / 2 = 3.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double geometric_mean(const std::vector<double>& values) {
  double log_sum = 0;
  // Summing logarithms avoids overflow in a long product; 2 and 0.5 cancel to 0, giving a mean of
  // 1.
  for (double value : values) log_sum += std::log(value);
  return std::exp(log_sum / static_cast<double>(values.size()));
}

}  // namespace m_shougi_ai::bench
