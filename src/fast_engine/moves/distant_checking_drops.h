// The drops that check the enemy king from a square not next to it: a
// lance, bishop or rook dropped on an open line to the king, a knight on a
// square it jumps to the king from. A drop next to the king checks with a
// step, and the king can always step onto that square: the search skips
// such checks, so only the distant ones are worth trying early.
#pragma once

#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// The most such drops: two knight squares, and at most eight squares on
// each of the king's eight lines.
inline constexpr int kMaxDistantCheckingDrops = 2 + 8 * kDirectionCount;

// Writes `side`'s legal drops that check the enemy king from two or more
// squares away to `moves` and returns how many: by kind (knight, lance,
// bishop, rook), then outward from the king along each line. `side` must
// not stand in check (then only drops between the checker and the king are
// legal).
int generate_distant_checking_drops(const Position& position, Side side, Move* moves);

}  // namespace m_shougi_ai::fast_engine
