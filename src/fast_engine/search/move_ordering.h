// The order in which a node tries its moves: the transposition table's move,
// captures of the most valuable pieces by the least valuable, promotions, the
// killer moves of the ply, then the history of quiet moves that cut off
// elsewhere. Ordering only decides how soon a cut-off comes; every value
// stays exact.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// A move with its 16-bit rank above it: sorting the words sorts by rank.
using RankedMove = std::uint32_t;
constexpr Move move_of(RankedMove entry) { return static_cast<Move>(entry & 0xffff); }

inline bool is_capture(const Position& position, Move move) {
  return !is_drop(move) && position.cells[kPaddedSquare[destination_of(move)]] != kEmptyCell;
}

class MoveOrdering {
 public:
  static constexpr int kMaxPly = 64;  // killers are kept this deep

  void clear();

  // Ranks `count` moves of `side` at `ply` into ranked_moves.
  void rank(const Position& position, const Move* moves, RankedMove* ranked_moves, int count,
            Side side, int ply, Move table_move) const;

  // Copies `count` moves to ranked_moves in their order, except that the
  // table move and the killers of the ply come first: for a node that
  // searches its moves without sorting them.
  void put_first_tries_ahead(const Move* moves, RankedMove* ranked_moves, int count, int ply,
                             Move table_move) const;

  // The move that last cut off at `ply`, capture or not (kNoMove if none).
  Move refutation(int ply) const { return ply < kMaxPly ? refutations_[ply] : kNoMove; }

  // A move cut off: it becomes the ply's refutation and, if quiet, a killer
  // of the ply, and gains history.
  void reward_cutoff(const Position& position, Move move, Side side, int depth, int ply);

 private:
  // [side][moving kind, drops apart][destination]: a drop and a board move
  // to the same square answer different threats.
  BySide<std::array<std::array<std::int32_t, kBoardCells>, 2 * kPieceCodeCount>> history_;
  Move killers_[kMaxPly][2];
  Move refutations_[kMaxPly];
};

// Brings the `index`-th best move to `index`: the first few one by one (a
// cut-off often comes at once), then the rest sorted in one go.
inline void bring_next(RankedMove* moves, int index, int count) {
  constexpr int kPickedOneByOne = 3;
  if (index < kPickedOneByOne) {
    std::swap(moves[index], *std::max_element(moves + index, moves + count));
  } else if (index == kPickedOneByOne) {
    std::sort(moves + index, moves + count, std::greater<RankedMove>());
  }
}

}  // namespace m_shougi_ai::fast_engine
