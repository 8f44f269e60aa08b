/*
 * Groups the ratios by name prefix, prints a line for each group and closes with one over the
 * whole list. Ratios are matched to positions by index, and the closing line needs at least one
 * ratio.
 */
#include "phase_ratios.h"

#include <algorithm>
#include <cstdio>

#include "side_by_side.h"

namespace m_shougi_ai::bench {
namespace {

struct PhaseRatios {
  std::string phase;
  std::vector<double> ratios;
};

// Ratios 2, 3, 4 for "middle-001", "end-001", "middle-002" give middle {2, 4}, then end {3}.
std::vector<PhaseRatios> grouped_by_phase(const std::vector<NumberedPosition>& positions,
                                          const std::vector<double>& ratios) {
  std::vector<PhaseRatios> groups;
  for (std::size_t index = 0; index < positions.size(); ++index) {
    const std::string phase = phase_of(positions[index].position->name);
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&phase](const PhaseRatios& known) { return known.phase == phase; });
    // Inserting can move the vector's storage, so the iterator is replaced by the one insert
    // returns.
    if (group == groups.end()) group = groups.insert(groups.end(), PhaseRatios{phase, {}});
    group->ratios.push_back(ratios[index]);
  }
  return groups;
}

void print_line(const std::string& phase, const std::vector<double>& ratios) {
  std::printf("%-12s %9zu %14.2fx %9.2fx %9.2fx\n", phase.c_str(), ratios.size(),
              geometric_mean(ratios), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
}

}  // namespace

std::string phase_of(const std::string& position_name) {
  // Without a '-', find gives npos and substr keeps the whole name.
  return position_name.substr(0, position_name.find('-'));
}

void print_phase_ratios(const std::string& title, const std::vector<NumberedPosition>& positions,
                        const std::vector<double>& ratios) {
  std::printf("%s\n%-12s %9s %15s %10s %10s\n", title.c_str(), "phase", "positions",
              "geometric mean", "lowest", "highest");
  for (const PhaseRatios& group : grouped_by_phase(positions, ratios)) {
    print_line(group.phase, group.ratios);
  }
  // Computed from the single ratios, not the group means, so larger phases weigh more.
  print_line("all", ratios);
}

}  // namespace m_shougi_ai::bench
