// Most moves at the last ply give no check, and telling so exactly costs
// more than the rest of their screening. This rules checks out from a few
// lookups: a move can check only by landing within two squares of the enemy
// king (a step or a knight's jump), by landing on a line to it with a piece
// that slides along that line (promotion never adds a slide), or by leaving
// a square that alone stood between the king and a slider of the mover.
#pragma once

#include "fast_engine/fast_position.h"

namespace m_shougi_ai::fast_engine {

class CheckCandidates {
 public:
  CheckCandidates(const Position& position, Side mover);

  // False only when `move` certainly does not check the enemy king.
  bool may_give_check(Move move);

 private:
  void find_screens();

  const Position& position_;
  const Side mover_;
  const PaddedSquare enemy_king_;
  bool screens_found_ = false;
  // Per direction from the enemy king: the mover's piece that alone stands
  // between the king and a slider of the mover on that line, if any.
  PaddedSquare screens_[kDirectionCount];
};

}  // namespace m_shougi_ai::fast_engine
