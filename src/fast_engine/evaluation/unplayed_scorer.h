// At the frontier of the search (nodes one ply above the leaves) most moves
// lead to a leaf whose value is just the static evaluation: this works out a
// move's evaluation and whether it gives check on the position before it,
// without playing it. Material,
// the attack balance and the king terms change by what the move touches;
// the line ends around the touched squares are looked up once per square and
// shared by every move of the node.
#pragma once

#include <cstdint>

#include "fast_engine/board/line_occupancy.h"
#include "fast_engine/position/attack_balance.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/position/make_move.h"

namespace m_shougi_ai::fast_engine {

class UnplayedScorer {
 public:
  explicit UnplayedScorer(const Position& position);

  // Whether `side`'s move checks the opposing king.
  bool gives_check(Move move, Side side);

  // The evaluation (player 1's point of view) after `side`'s move.
  std::int32_t evaluation_after(Move move, Side side);
  // The same, given the attack balance after the move (balance_after).
  std::int32_t evaluation_with_balance(Move move, Side side, std::int32_t balance) const;

  // The attack balance (attack_balance.h) after `side`'s move: the part of
  // evaluation_after that make_move keeps up to date, from the same terms
  // shared between the moves of a node.
  std::int32_t balance_after(Move move, Side side);

  // The evaluation (player 1's point of view) of the position as it stands.
  std::int32_t evaluation_before() const;

  // What the piece on `square` leaving it changes in the attack balance,
  // before the destination is taken into account (attack_balance.h).
  // Worked out once per square, on first use: the look-up inline, the
  // working out apart.
  std::int32_t departure_of(PaddedSquare square) {
    if (!all_departures_known_ && !(known_[square] & kDeparture)) work_out_departure(square);
    return departure_[square];
  }

  // Works out the departures of every piece at once: cheaper than one by one
  // when most pieces are about to need theirs. The same pass counts the
  // steps and jumps of `mover`'s enemy onto every square.
  void work_out_all_departures(Side mover) {
    all_departure_changes(position_, departure_, other(mover), enemy_steps_);
    all_departures_known_ = true;
  }

  // How many steps and knight's jumps of the mover's enemy land on `square`
  // once work_out_all_departures has counted them, 0 before: pairs a piece
  // of the mover arriving there certainly gives the enemy.
  int enemy_steps_onto(PaddedSquare square) const {
    return all_departures_known_ ? enemy_steps_[square] : 0;
  }

 private:
  const LineEnds& ends_of(PaddedSquare square) {
    if (!(known_[square] & kEnds)) work_out_ends(square);
    return ends_[square];
  }
  const ArrivalTerms& arrival_of(PaddedSquare square) {
    if (!(known_[square] & kArrival)) work_out_arrival(square);
    return arrival_[square];
  }
  std::int32_t balance_after(Move move, CellCode placed);
  void work_out_ends(PaddedSquare square);
  void work_out_arrival(PaddedSquare square);
  void work_out_departure(PaddedSquare square);

  // Side 1's king term minus side 2's after the move (kNoPaddedSquare from a drop).
  std::int32_t king_terms_after(Side side, PaddedSquare from, PaddedSquare to, CellCode moved,
                                CellCode placed) const;

  // Which of the three terms of a square are worked out.
  enum Known : std::uint8_t { kEnds = 1, kArrival = 2, kDeparture = 4 };

  const Position& position_;
  std::int32_t king_terms_;  // player 1's king term minus player 2's, before the move
  ByPadded<std::uint8_t> known_;
  ByPadded<LineEnds> ends_;
  ByPadded<ArrivalTerms> arrival_;
  ByPadded<std::int32_t> departure_;
  ByPadded<std::uint8_t> enemy_steps_;
  bool all_departures_known_ = false;
};

}  // namespace m_shougi_ai::fast_engine
