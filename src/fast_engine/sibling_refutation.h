// Two plies above the leaves a node often plays every one of its moves, and
// the reply that refuted one of them (the last cut-off one ply deeper) often
// refutes the next as well: after the move and that reply the last ply's
// evaluation already reaches the child's beta. This tells the evaluation
// after both without playing either, for a move and a reply that touch
// nothing in common.
//
// "Nothing in common": neither is a king move, the move gives no check, and
// no square of one (origin, destination) lies on a row, column or diagonal
// through a square of the other, at any distance, nor a knight's jump away.
// Then the changes add up:
//  - Material and hands change by fixed amounts per move.
//  - The attack term counts channels: a step, a knight's jump or a slide
//    along a line from one square. A move changes only the channels of
//    pieces on its own squares and those that run along lines or jumps
//    through them (attack_balance.h), and no such channel or the square it
//    hits is shared by the two moves.
//  - The king terms are sums over the squares next to each king, and the
//    two moves change different squares (no king moves).
// For the same reason the reply is still legal after the move (a pin or an
// attack on its king would run along a line through one of its squares; the
// move gives no check) and still gives no check (the lines from its squares
// to the king are unchanged, and no king moved). So the child one ply above
// the leaves can choose the reply, and its value is at least the evaluation
// after both moves.
#pragma once

#include <cstdint>

#include "fast_engine/fast_position.h"
#include "fast_engine/horizon_scorer.h"

namespace m_shougi_ai::fast_engine {

class SiblingRefutation {
 public:
  // `mover` is to move in `position`; `reply` is a move of the other side,
  // or kNoMove. A reply that is no legal, checkless, non-king move of the
  // other side here is not used. `scorer` holds `position`'s terms.
  SiblingRefutation(Position& position, Side mover, Move reply, HorizonScorer& scorer);

  // The reply in use, kNoMove when there is none.
  Move reply() const { return reply_; }

  // The evaluation (side 1's point of view) after the mover's legal `move`
  // and then the reply, when the two touch nothing in common (true).
  // `move_gives_check` tells whether the move checks.
  bool evaluation_after_both(Move move, bool move_gives_check, std::int32_t& evaluation);

 private:
  const Position& position_;
  const Side mover_;
  HorizonScorer& scorer_;
  Move reply_ = kNoMove;
  std::int32_t reply_change_ = 0;  // what the reply alone changes in the evaluation
};

}  // namespace m_shougi_ai::fast_engine
