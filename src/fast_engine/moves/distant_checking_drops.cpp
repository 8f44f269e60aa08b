#include "fast_engine/moves/distant_checking_drops.h"

#include "fast_engine/board/piece_moves.h"
#include "fast_engine/position/attacks.h"

namespace m_shougi_ai::fast_engine {
namespace {

// Drops of `kind` on the empty squares of each line from the king that the
// kind slides back along to it, from the second square out (the first is
// next to the king) up to the first piece.
int add_slider_drops(const Position& position, Side side, int kind, Move* moves, int count) {
  const PaddedSquare king = position.king[other(side)];
  const CellCode dropped = piece_cell(side, kind);
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    if (((kPieceMoves.slides[dropped] >> opposite_direction(direction)) & 1) == 0) continue;
    const int step = kDirections[direction];
    if (position.cells[king + step] != kEmptyCell) continue;
    for (PaddedSquare square = king + 2 * step; position.cells[square] == kEmptyCell;
         square += step) {
      moves[count++] = drop_move(kind, square_of(square));
    }
  }
  return count;
}

}  // namespace

// A piece that checks the king from afar has the king's square ahead of it,
// so the rule against drops where a piece could never move refuses none of
// these; pawns check only from next to the king.
int generate_distant_checking_drops(const Position& position, Side side, Move* moves) {
  int count = 0;
  const PaddedSquare king = position.king[other(side)];
  if (position.hand[side][kKnight] > 0) {
    // A knight of `side` that checks the king stands where its jump to the king starts.
    for (const int origin : kKnightOrigins[side]) {
      const PaddedSquare square = king + origin;
      if (position.cells[square] == kEmptyCell)
        moves[count++] = drop_move(kKnight, square_of(square));
    }
  }
  for (const int kind : {kLance, kBishop, kRook}) {
    if (position.hand[side][kind] > 0) count = add_slider_drops(position, side, kind, moves, count);
  }
  return count;
}

}  // namespace m_shougi_ai::fast_engine
