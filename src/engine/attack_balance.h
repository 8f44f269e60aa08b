// The attack term of the evaluation, kept up to date move by move: the
// number of (attacker, attacked piece) pairs of side 1 minus those of side 2,
// where an attacker is any piece (kings included) that can move onto the
// square of an opposing piece other than the king. evaluate_board charges
// 120 per pair.
//
// A pair is seen from its attacker's "channels": a step or knight jump onto
// one square, or a slide onto the first occupied square of a line. A move
// changes only the channels of the moved and the captured piece and those of
// other pieces that end on or pass through its origin or destination. All of
// them are found, before and after the move, from the first occupied square
// in each of the eight directions from the origin and from the destination.
#pragma once

#include <cstdint>

#include "engine/fast_position.h"

namespace m_shougi_ai::fast_engine {

// The balance counted from scratch.
std::int32_t count_attack_balance(const Position& position);

// How the balance changes when the piece on `origin` (kNoSquare for a drop)
// goes to `destination` and becomes `placed` there (promoted, or the dropped
// piece). Called on the position before the move.
std::int32_t attack_balance_change(const Position& position, int origin, int destination,
                                   CellCode placed);

// The same with the line ends from the destination and the origin already
// known (for a drop, from_ends is not looked at).
std::int32_t attack_balance_change(const Position& position, int origin, int destination,
                                   CellCode placed, const LineEnds& to_ends,
                                   const LineEnds& from_ends);

}  // namespace m_shougi_ai::fast_engine
