// The fast search: the same tree and the same root choice as the
// straightforward search, computed many times faster on the positions it
// models. docs/fast-search.md describes its design and catalogues its
// refinements: where each lives, why it is exact, its switch
// (search/search_features.h) and the test that fails when it is wrong.
#pragma once

#include <cstdint>

#include "fast_engine/search/root_split.h"
#include "fast_engine/search/search_features.h"
#include "fast_engine/search/transposition_table.h"
#include "position/position.h"
#include "search_common/root_result.h"
#include "search_common/search_context.h"

namespace m_shougi_ai::fast_engine {

// Hand counts beyond this (either sign) are left to the straightforward
// search: within it no score can reach the search bounds, kInfiniteScore.
constexpr Cell kLargestModelledHandCount = 1000;

// Whether the fast search models this position; every other position goes to
// the straightforward search. Modelled: player 1 or 2; every cell empty or a
// piece code (1-8, 11-14, 16, 17); exactly one king per side; the side not to
// move not in check (otherwise its king could be taken); hand counts within
// kLargestModelledHandCount.
bool supports_position(const Cell* board, const Cell* hand, int player);

// The root search, for a position supports_position accepts; depth below 1
// counts as 1. It works with a fresh table in its own frame.
RootResult fast_search_root(const Cell* board, const Cell* hand, int player, int depth,
                            SearchContext& context, const SearchFeatures& features = {});

// The same with the caller's table, which may hold what earlier searches
// stored, of this position or any other: the answer is the same.
RootResult fast_search_root(const Cell* board, const Cell* hand, int player, int depth,
                            SearchContext& context, TranspositionTable& table,
                            const SearchFeatures& features = {});

// The same with the host's helper threads (root_split.h) searching the root
// moves beside the caller's: the answer is the same, found sooner.
RootResult fast_search_root(const Cell* board, const Cell* hand, int player, int depth,
                            SearchContext& context, TranspositionTable& table, RootSplit& split,
                            const SearchFeatures& features = {});

}  // namespace m_shougi_ai::fast_engine
