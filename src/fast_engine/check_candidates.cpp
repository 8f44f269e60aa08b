/*
 * Answers from the landing square first, and only for a board move leaving a line through the
 * enemy king consults the screens, found once on first need and then kept, so the position must
 * stay unchanged while this object is used.
 */
#include "fast_engine/check_candidates.h"

#include "fast_engine/attacks.h"
#include "fast_engine/piece_moves.h"

namespace m_shougi_ai::fast_engine {

CheckCandidates::CheckCandidates(const Position& position, Side mover)
    : position_(position), mover_(mover), enemy_king_(position.king[other(mover)]) {}

void CheckCandidates::find_screens() {
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    screens_[direction] = lone_screen(position_, enemy_king_, direction, mover_, mover_);
  }
  screens_found_ = true;
}

bool CheckCandidates::may_give_check(Move move) {
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  const bool drop = is_drop(move);
  const PaddedSquare from = drop ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
  const CellCode piece = drop ? piece_cell(mover_, drop_kind_of(move)) : position_.cells[from];
  if (landing_may_give_check(piece, to, enemy_king_)) return true;
  if (drop) return false;
  const int from_king = kLineDirection[enemy_king_][from];
  // Off every king line the table gives -1, which must not index screens_.
  if (from_king < 0) return false;
  if (!screens_found_) find_screens();
  // Where the piece goes is ignored: with the king on 25, a screen on 45 moving down to 75 still
  // yields true.
  return screens_[from_king] == from;
}

}  // namespace m_shougi_ai::fast_engine
