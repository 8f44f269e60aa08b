// At the frontier a node that fails low scores every move, and most of them
// are quiet moves that change the evaluation by little. This gives, for a
// quiet move, an upper bound on the evaluation after it that is much cheaper
// than the exact value; a move whose bound does not beat alpha cannot change
// the node's result, and the bound stands in for its value (a fail-soft node
// that fails low returns an upper bound anyway).
//
// Which moves: legal board moves and drops that capture nothing. The search
// settles by the bound those that give no check, and those whose check it
// would skip anyway (frontier_scorers.h); a check it searches may mate, and
// is scored exactly. What follows holds for a move that gives no check. For
// such a move of piece P from f to t (no f for a drop), in attack pairs of the
// mover X against the enemy E (pairs as the attack term counts them: a piece
// that can move onto the square of an opposing piece other than the king):
//
//  (a) P's own pairs: it loses those from f and gains those from t. The gain
//      is counted exactly, on the board after the move (a slide from t runs
//      on through the emptied f).
//  (b) P as a target: E's pieces that reached f no longer hit it (a gain),
//      those that reach t now do (a loss). The loss is counted for E's steps
//      and knight's jumps onto t: each now makes a pair on P (no king), and
//      no move changes where a step lands. It is left out for E's slides:
//      see (c).
//  (c) Other pieces: a stepping or jumping piece hits fixed squares, so only
//      the targets on f and t change for it, which is P, covered by (b). A
//      sliding piece changes only when its line runs through f (it now goes
//      on beyond f) or through t (it now stops on P):
//      - through f: an X slider may now hit an E piece beyond f (a gain), an
//        E slider an X piece (a loss). Counted as the position before the
//        move has them; if P stops on the same line beyond f the true gain is
//        smaller, never larger.
//      - through t: a slider that ran through t now stops on P. An E
//        slider trades whatever it hit beyond t for a pair on P (P is no
//        king): never a gain for X. An X slider loses its pair beyond t.
//  (a) minus P's pairs from f, (b)'s gain and (c) through f are exactly the
//  departure change of the attack balance (attack_balance.h), which the
//  frontier already works out per origin square.
//
// Material and bonuses change exactly as the move says. The enemy's king
// terms stay (no E piece moves, the enemy king neither); the mover's can rise
// only by P arriving next to its king as a shelter piece: by at most P's
// shelter term there.
//
// When P is the king, it is no target: (b) is nothing, and no E slider runs
// through t, as the king would stand in check there. Only X sliders through t
// change, by a loss. The king's own terms are counted exactly for t.
#pragma once

#include <cstdint>

#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

class QuietMoveBound {
 public:
  // `evaluation` is the position's evaluation from player 1's point of view.
  QuietMoveBound(const Position& position, Side mover, std::int32_t evaluation);

  // Whether the bound applies to this move of the mover.
  bool applies_to(Move move) const;

  // An upper bound on the evaluation after the move, from the mover's point
  // of view. `departure_change` is the exact departure change of the attack
  // balance for the move's origin (player 1's view; 0 for a drop).
  // `enemy_steps_onto` is how many of the enemy's steps and knight's jumps
  // land on the destination, or any smaller number (0 always does). The
  // bound is made only as tight as it must be to tell whether it beats
  // `alpha`: one at or below alpha may be looser than the best this could give.
  std::int32_t evaluation_bound(Move move, std::int32_t departure_change, int enemy_steps_onto,
                                std::int32_t alpha) const;

  // An upper bound on the evaluation after any drop of `kind` by the mover
  // that the bound applies to (one that gives no check), from the mover's
  // point of view: the coarsest bound of evaluation_bound, taken at the
  // square where the kind's value and bonus are largest. When it does not
  // beat alpha, no such drop needs to be generated at all.
  std::int32_t drop_kind_bound(int kind) const;

 private:
  int pairs_after(CellCode placed, PaddedSquare to, PaddedSquare from) const;
  // The most the mover's king terms rise by `placed` arriving on `to`.
  std::int32_t shelter_gain(CellCode placed, PaddedSquare to) const;
  // How the mover's king terms change when its king steps from `from` to `to`.
  std::int32_t king_step_change(PaddedSquare from, PaddedSquare to) const;

  const Position& position_;
  const Side mover_;
  const std::int32_t evaluation_;  // the mover's point of view
};

}  // namespace m_shougi_ai::fast_engine
