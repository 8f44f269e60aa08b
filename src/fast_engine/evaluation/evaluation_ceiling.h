// The largest evaluation, from either side's point of view, that any
// position reachable from a given one can have. A node one ply above the
// leaves can return nothing but an evaluation, a checkmate at the leaf
// (kMateBase) or, when every move is skipped, the lowest score: once alpha
// is at or above both, as it is all through the search of a position with a
// quick mate, the node fails low without looking at a move.
//
// Why the bound holds: every non-king piece on the board or in a hand is one
// of N pieces, and N never grows (a capture moves a piece from the board to a
// hand, a drop back; a negative hand count can only shrink toward zero).
// Seen from side X, one piece adds at most
//  - as X's own: its value and bonus (an attacked one only loses), or
//  - as the opponent's: minus its value and bonus (the bonus can be
//    negative) plus kAttackPenalty for each of X's pieces that can move onto
//    it, which are at most one per direction and two knights;
//  - in a hand: its hand value, whoever holds it and with either sign.
// The two king terms add at most the best placement and a full shelter for
// X's king minus the worst placement for the other (both kings stay on the
// board: no legal move takes a king).
#pragma once

#include <cstdint>

#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

std::int32_t evaluation_ceiling(const Position& position);

}  // namespace m_shougi_ai::fast_engine
