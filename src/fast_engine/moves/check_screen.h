// Most moves at the frontier give no check, and telling so exactly costs
// more than the rest of their screening. This rules checks out from a few
// lookups: a move can check only by landing within two squares of the enemy
// king (a step or a knight's jump), by landing on a line to it with a piece
// that slides along that line (promotion never adds a slide) and, further
// out, nothing between, or by leaving a square that alone stood between the
// king and a slider of the mover.
#pragma once

#include <cstdlib>

#include "fast_engine/board/line_occupancy.h"
#include "fast_engine/board/piece_moves.h"
#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// [a][b]: whether the squares are at most two steps apart in every direction.
inline constexpr ByPadded<ByPadded<bool>> kWithinTwo = [] {
  ByPadded<ByPadded<bool>> table{};
  for (int a = 0; a < kBoardCells; ++a) {
    for (int b = 0; b < kBoardCells; ++b) {
      table[padded_of(a)][padded_of(b)] = king_distance(padded_of(a), padded_of(b)) <= 2;
    }
  }
  return table;
}();

// False only when the piece `piece`, landing on `to` (dropped, or moved and
// maybe promoted there), certainly does not check the king on `king` from
// there: it is too far for a step or a jump, and on no line to the king that
// it slides along (promotion never adds a slide).
inline bool landing_may_give_check(CellCode piece, PaddedSquare to, PaddedSquare king) {
  // Both tables read along the king's row, which every move of a node shares.
  if (kWithinTwo[king][to]) return true;
  const int from_king = kLineDirection[king][to];
  return from_king >= 0 && ((kPieceMoves.slides[piece] >> opposite_direction(from_king)) & 1);
}

// Whether `piece` of `side`, standing on `to`, checks the king on `king`
// from there: a jump, a step, or a slide that `slide_end(direction)` (the
// first occupied square from `to` that way, as the board stands after the
// move) shows reaching the king.
template <class SlideEnd>
bool landing_gives_check(CellCode piece, Side side, PaddedSquare to, PaddedSquare king,
                         SlideEnd slide_end) {
  if (kind_of(piece) == kKnight &&
      (to + kKnightJumps[side][0] == king || to + kKnightJumps[side][1] == king)) {
    return true;
  }
  // Looked up from the king's row of the table, which every move of a node shares.
  const int toward_to = kLineDirection[king][to];
  if (toward_to < 0) return false;
  const int direction = opposite_direction(toward_to);
  if (king == to + kDirections[direction] && ((kPieceMoves.steps[piece] >> direction) & 1)) {
    return true;
  }
  return ((kPieceMoves.slides[piece] >> direction) & 1) && slide_end(direction) == king;
}

class CheckScreen {
 public:
  CheckScreen(const Position& position, Side mover);

  // False only when `move` certainly does not check the enemy king. Inline:
  // the frontier asks it of nearly every quiet move.
  bool may_give_check(Move move) {
    const PaddedSquare to = kPaddedSquare[destination_of(move)];
    const bool drop = is_drop(move);
    const PaddedSquare from = drop ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
    const CellCode piece = drop ? piece_cell(mover_, drop_kind_of(move)) : position_.cells[from];
    if (landing_may_give_check(piece, to, enemy_king_) && line_to_king_may_be_open(to, from)) {
      return true;
    }
    if (drop) return false;
    const int from_king = kLineDirection[enemy_king_][from];
    if (from_king < 0) return false;
    if (!screens_found_) find_screens();
    return screens_[from_king] == from;
  }

 private:
  void find_screens();

  // Beyond two squares from the king, a piece checks from `to` only by a
  // slide, along a line that nothing blocks between it and the king: false
  // when the first piece from the king on that line stands closer to it than
  // `to`, unless that piece is the one leaving (then the line may open: only
  // in a position whose enemy king already stands in check, which a host may
  // still pass).
  bool line_to_king_may_be_open(PaddedSquare to, PaddedSquare from) {
    if (kWithinTwo[enemy_king_][to]) return true;
    if (!king_ends_found_) {
      king_ends_ = scan_line_ends(position_.lines, enemy_king_);
      king_ends_found_ = true;
    }
    const PaddedSquare first = king_ends_.end[kLineDirection[enemy_king_][to]];
    const int king = index_of(enemy_king_);
    return first == from || std::abs(index_of(to) - king) <= std::abs(index_of(first) - king);
  }

  const Position& position_;
  const Side mover_;
  const PaddedSquare enemy_king_;
  bool screens_found_ = false;
  bool king_ends_found_ = false;
  LineEnds king_ends_;  // from the enemy king, once asked
  // Per direction from the enemy king: the mover's piece that alone stands
  // between the king and a slider of the mover on that line, if any.
  PaddedSquare screens_[kDirectionCount];
};

}  // namespace m_shougi_ai::fast_engine
