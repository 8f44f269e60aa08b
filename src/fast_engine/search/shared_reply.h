// Two plies above the leaves, a node that searches all its moves sees most
// of its children cut off by one and the same reply: the move that last cut
// off one ply deeper. Each child would work out that reply's evaluation on
// its own position; this works out what the reply changes once, on the
// node's position, and hands the change to every child whose move leaves it
// as it is.
//
// Why the change carries over: the evaluation is a sum of terms per piece
// (material and bonus, each from its own square), per king (its square and
// its own pieces on the eight squares around it) and per attack pair (an
// attacker and a target a step, a knight's jump or an empty slide apart).
// The terms a move changes involve only its own squares, the squares from
// each of them up to the first piece in each of the eight directions (that
// piece included: it may slide on through an emptied square, or stop on a
// filled one; a king's neighbours are among them) and the squares a knight's
// jump away, either way. Call these the reply's region. A child's move that
// empties or fills no square of the region leaves every cell the reply's
// terms read as it was, and a king it moves neither leaves nor reaches a
// square next to the reply's squares: the reply changes the evaluation after
// the move by exactly what it changes before it. The same cells decide
// whether the reply gives check, so a reply that gives none before gives
// none after. Legality is still asked of each child: the child's move may
// give check.
#pragma once

#include <cstdint>

#include "fast_engine/evaluation/unplayed_scorer.h"
#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

class SharedReply {
 public:
  // The reply `replier` would make after the node's moves, `scorer` scoring
  // the node's position. Worked out again only when the reply changes; a
  // reply that is not legal there or gives check is not shared.
  void aim(UnplayedScorer& scorer, Position& position, Side replier, Move reply);

  // Whether the evaluation change of the aimed reply still holds after
  // `move`, made on the node's position by the side to move there.
  bool holds_after(Move move) const;

  // The aimed reply when it is shared, else kNoMove.
  Move reply() const { return usable_ ? reply_ : kNoMove; }
  // The evaluation change (player 1's point of view) the reply makes.
  std::int32_t change() const { return change_; }

 private:
  void mark_region(const Position& position, PaddedSquare square);

  Move reply_ = kNoMove;
  bool usable_ = false;
  std::int32_t change_ = 0;
  ByPadded<bool> in_region_;
};

}  // namespace m_shougi_ai::fast_engine
