// What the program says about a search: the score field of an `info` line,
// the principal variation as move text and the line of a completed depth.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "game/game_position.h"
#include "search_common/root_result.h"

namespace m_shougi_ai {

// A root score (side 1's point of view) of a search `depth` plies deep, as
// the side to move sees it: "cp N" at 100 per pawn (the evaluation's pawn is
// 10 points), or "mate N" with N the plies to the mate, negative when the
// side to move is the one mated.
std::string usi_score(std::int32_t root_score, int side_to_move, int depth);

// The principal variation as USI moves, up to the first code that is no
// legal move where it stands.
std::string principal_variation_text(const GamePosition& root, const RootResult& result);

// One completed depth in the words of USI's `info`: "depth D nodes N time T
// nps X [hashfull H] score S pv ..." (time in milliseconds since the search
// started; hashfull in thousandths, when the search has a table of its host).
std::string depth_report(const GamePosition& root, int depth, const RootResult& result,
                         std::uint64_t nodes, std::chrono::steady_clock::duration elapsed,
                         std::optional<int> hashfull = std::nullopt);

}  // namespace m_shougi_ai
