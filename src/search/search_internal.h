// The straightforward search with an optional context that counts nodes and
// can be stopped; alpha_beta is this with no context.
#pragma once

#include <cstdint>

#include "search/search.h"

namespace m_shougi_ai {

std::int32_t alpha_beta_in_context(const Cell* board, const Cell* hand, int depth,
                                   std::int32_t alpha, std::int32_t beta, int player,
                                   SearchContext* context);

}  // namespace m_shougi_ai
