// The USI host's search: one search_root call to the deepest allowed depth,
// which deepens through the depths of the plan's schedule and reports each
// completed depth (an `info` line here) until the soft time limit or a stop ends it. A depth that
// was stopped part-way is thrown away: the answer is the deepest completed one.
// The search works with the host's table (game_table.h) when it has one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/search_stopper.h"
#include "fast_engine/search/transposition_table.h"
#include "game/played_move.h"

namespace m_shougi_ai {

using LineWriter = std::function<void(const std::string&)>;

// The move to play; nothing when the side to move has no legal move. When
// no depth completed, or the library's answer is -9900 (no move scored above
// its initial bound), the first legal move in the library's generation order
// is played, and an `info string` says so.
std::optional<PlayedMove> search_iteratively(const GamePosition& position, const SearchPlan& plan,
                                             SearchClock::time_point start, SearchStopper& stopper,
                                             const LineWriter& write,
                                             fast_engine::TranspositionTable* table = nullptr);

}  // namespace m_shougi_ai
