// Positions for the fast engine's tests: the kinds of position the search
// meets (random play with and without pieces in hand, sparse endgames,
// attacks on a king that give checks, mates and skipped checks), filtered to
// those the fast engine models, and small probes of what a position holds.
#pragma once

#include <random>
#include <vector>

#include "fast_engine/position/fast_position.h"
#include "support/test_positions.h"

namespace m_shougi_ai::testing {

// Whether fast_engine::supports_position accepts it.
bool is_modelled(const Position& position);

// Random play from the start, up to `max_plies`; sometimes extra pieces in hand.
Position random_played_position(std::mt19937& rng, int max_plies);

// Kings and a few pieces anywhere, random hands; modelled positions only.
Position random_endgame(std::mt19937& rng, int max_extra_pieces);

// The same with at most one kind of piece in each hand: few drops, so that
// the straightforward search finishes depth 5 in a fraction of a second.
Position random_light_endgame(std::mt19937& rng, int max_extra_pieces);

// A king near its home edge with a few defenders, and attackers with pieces
// in hand around it, the attacker to move: rich in checks, mates in one and
// two, skipped checks and refused pawn drops. Modelled positions only.
Position random_king_attack(std::mt19937& rng);

// A position where the side to move holds a pawn whose drop in front of the
// enemy king the rules refuse only because it would mate.
Position random_pawn_drop_mate_refusal(std::mt19937& rng);

// A mix of the kinds above, one position per call.
Position random_search_position(std::mt19937& rng, int index);

// A position as the fast engine holds it, with the side to move and that
// side's legal moves in the generator's order.
struct LoadedPosition {
  fast_engine::Position fast;
  fast_engine::Side side;
  std::vector<fast_engine::Move> moves;
};
LoadedPosition load_with_legal_moves(const Position& position);

// The side to move is in check.
bool side_to_move_in_check(const Position& position);

bool has_refused_mating_pawn_drop(const Position& position);

// Some move of the side to move leads to a position where the other side has
// a check that an inner node of the search would skip.
bool reply_has_skipped_check(const Position& position);

}  // namespace m_shougi_ai::testing
