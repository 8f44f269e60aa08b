#include "fast_engine/check_candidates.h"

#include "fast_engine/attacks.h"
#include "fast_engine/piece_moves.h"

namespace m_shougi_ai::fast_engine {
namespace {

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

}  // namespace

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
  if (kWithinTwo[to][enemy_king_]) return true;
  const bool drop = is_drop(move);
  const PaddedSquare from = drop ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
  const CellCode mover_cell = drop ? piece_cell(mover_, drop_kind_of(move)) : position_.cells[from];
  const int toward_king = kLineDirection[to][enemy_king_];
  if (toward_king >= 0 && ((kPieceMoves.slides[mover_cell] >> toward_king) & 1)) return true;
  if (drop) return false;
  const int from_king = kLineDirection[enemy_king_][from];
  if (from_king < 0) return false;
  if (!screens_found_) find_screens();
  return screens_[from_king] == from;
}

}  // namespace m_shougi_ai::fast_engine
