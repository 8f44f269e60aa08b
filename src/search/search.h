// The straightforward fixed-depth alpha-beta search over the rules and the
// static evaluation, and the move choice at its root: the definition of the
// values and the move that any faster search must reproduce.
#pragma once

#include <cstdint>

#include "position/position.h"
#include "search_common/root_result.h"
#include "search_common/scores.h"
#include "search_common/search_context.h"

namespace m_shougi_ai {

// The score of the position with `player` to move, searched `depth` plies
// (a negative depth counts as 0), from side 1's point of view. Fail-soft:
// the result is not clamped to (alpha, beta).
std::int32_t alpha_beta(const Cell* board, const Cell* hand, int depth, std::int32_t alpha,
                        std::int32_t beta, int player);

// Searches every legal move of `player` to `depth` plies (a depth below 1
// counts as 1) and chooses the first with the strictly best score. When
// context.stopped is set on return the search was abandoned and the result
// means nothing.
RootResult straightforward_search_root(const Cell* board, const Cell* hand, int player, int depth,
                                       SearchContext& context);

}  // namespace m_shougi_ai
