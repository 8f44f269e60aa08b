// The score scale every search shares: the evaluation's points from side 1's
// point of view, bounded by the window limits, with mates scored above any
// evaluation.
#pragma once

#include <cstdint>

namespace m_shougi_ai {

// Bounds of a search window; a node starts its best score here.
constexpr std::int32_t kInfiniteScore = 999999;
// A side to move that is checkmated with d plies left scores -(kMateBase + d)
// for side 1 and +(kMateBase + d) for side 2: quicker mates weigh more.
constexpr std::int32_t kMateBase = 99989;

}  // namespace m_shougi_ai
