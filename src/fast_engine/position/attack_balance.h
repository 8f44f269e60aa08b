// The attack term of the evaluation, kept up to date move by move: the
// number of (attacker, attacked piece) pairs of player 1 minus those of player 2,
// where an attacker is any piece (kings included) that can move onto the
// square of an opposing piece other than the king. The evaluation charges
// kAttackPenalty per pair.
//
// A pair is seen from its attacker's "channels": a step or knight jump onto
// one square, or a slide onto the first occupied square of a line. A move
// changes only the channels of the moved and the captured piece and those of
// other pieces that end on or pass through its origin or destination. All of
// them are found, before and after the move, from the first occupied square
// in each of the eight directions from the origin and from the destination.
#pragma once

#include <cstdint>

#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// Whether a piece of `side` moving onto a square holding `target` makes a pair.
constexpr int attacks_piece(CellCode target, Side side) {
  return is_piece_of(target, other(side)) && kind_of(target) != kKing;
}

// The balance counted from scratch.
std::int32_t count_attack_balance(const Position& position);

// How the balance changes when the piece on `origin` (kNoPaddedSquare for a drop)
// goes to `destination` and becomes `placed` there (promoted, or the dropped
// piece). Called on the position before the move.
//
// The change is worked out in parts: what arriving on the destination
// changes and what leaving the origin changes, each as if the other square
// were not involved, plus a correction for the one line (or knight's jump)
// joining the two squares of a board move. make_move adds them up; the last
// ply of the search works out each part once per square and shares it between
// the moves that use the square.
std::int32_t attack_balance_change(const Position& position, PaddedSquare origin,
                                   PaddedSquare destination, CellCode placed);

// What a piece standing on a square would hit from there, by direction (bit
// i for kDirections[i]): the directions whose first occupied square is right
// next to it, and for each side the directions whose first occupied square
// holds a piece that side makes a pair with (attacks_piece). A piece's pairs
// on the square are then a count of bits, without a walk along its lines.
struct SquareTargets {
  std::uint8_t next;
  BySide<std::uint8_t> pairs;
};

// What arriving on a square changes apart from the arriving piece's own pairs:
// the channels of other pieces onto the square by side, the signed pairs
// those channels made before, and the pairs of the piece standing there;
// and what a piece arriving there hits.
struct ArrivalTerms {
  std::int32_t before;
  std::int16_t resident_pairs;
  BySide<std::int8_t> channels;
  SquareTargets targets;
};

ArrivalTerms arrival_terms(const Position& position, PaddedSquare destination,
                           const LineEnds& to_ends);

std::int32_t arrival_change(const Position& position, PaddedSquare destination, CellCode placed,
                            const ArrivalTerms& terms);

std::int32_t departure_change(const Position& position, PaddedSquare origin,
                              const LineEnds& from_ends);

// departure_change for every piece on the board at once, written to its
// square (other entries are left with what they held). One pass over every
// piece's channels: a channel counts toward its own piece's pairs and, when
// it hits a piece, toward that piece's departure (the channel stops hitting
// it and, sliding, goes on beyond). Cheaper than one departure at a time
// once most pieces need theirs. The same pass counts, for every square, the
// steps and knight's jumps of `stepping_side`'s pieces that land on it,
// whatever stands there (`step_channels`, every entry written).
void all_departure_changes(const Position& position, ByPadded<std::int32_t>& departures,
                           Side stepping_side, ByPadded<std::uint8_t>& step_channels);

std::int32_t board_move_correction(const Position& position, PaddedSquare origin,
                                   PaddedSquare destination, CellCode placed,
                                   const LineEnds& from_ends, const LineEnds& to_ends);

}  // namespace m_shougi_ai::fast_engine
