// The speed-up of a depth table by phase of the game: the positions grouped
// by the phase their names start with, each group's geometric mean of the
// ratios beside the overall one, so that a change that helps openings and
// hurts endgames shows as such.
#pragma once

#include <string>
#include <vector>

#include "depth_table.h"

namespace m_shougi_ai::bench {

// The text of a position's name before its first '-' ("middle" for
// "middle-042"); a name without '-' is a phase of its own ("start").
std::string phase_of(const std::string& position_name);

// One line per phase, in the order the phases first appear, then one for all
// positions. `ratios[i]` belongs to `positions[i]`.
void print_phase_ratios(const std::string& title, const std::vector<NumberedPosition>& positions,
                        const std::vector<double>& ratios);

}  // namespace m_shougi_ai::bench
