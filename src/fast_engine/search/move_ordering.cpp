/*
 * Orders moves so that likely cutoffs are tried early. Moves that caused cutoffs are fed back
 * through reward_cutoff into per-ply killers and refutations and into history counters. Both
 * ordering methods read the killers, and rank also reads history. One gives a full rank to each
 * move, the other only pulls the table move and killers to the front.
 */
#include "fast_engine/search/move_ordering.h"

#include "fast_engine/position/material_terms.h"

namespace m_shougi_ai::fast_engine {
namespace {

constexpr std::int32_t kHistoryLimit = 0x3fff;

constexpr std::uint32_t kTableMoveRank = 0x7fff;
constexpr std::uint32_t kCaptureRank = 0x6000;
constexpr std::uint32_t kPromotionRank = 0x5000;
constexpr std::uint32_t kKillerRank = 0x4ffe;  // history stays below

// The rank sits above the low 16 bits, which the move must fit, so comparing entries as plain
// numbers compares ranks first.
constexpr RankedMove ranked(std::uint32_t rank, Move move) { return rank << 16 | move; }

int moving_kind(const Position& position, Move move) {
  return is_drop(move) ? drop_kind_of(move)
                       : kind_of(position.cells[kPaddedSquare[origin_of(move)]]);
}

// Drops get their own range of indices, so dropping a piece and moving one of that kind to the
// same square keep separate counters.
int history_kind(const Position& position, Move move) {
  return moving_kind(position, move) + (is_drop(move) ? kPieceCodeCount : 0);
}

}  // namespace

void MoveOrdering::clear() {
  for (auto& by_kind : history_) {
    for (auto& by_square : by_kind) by_square.fill(0);
  }
  std::fill(&killers_[0][0], &killers_[0][0] + 2 * kMaxPly, kNoMove);
  std::fill(std::begin(refutations_), std::end(refutations_), kNoMove);
}

void MoveOrdering::rank(const Position& position, const Move* moves, RankedMove* ranked_moves,
                        int count, Side side, int ply, Move table_move) const {
  const bool has_killers = ply < kMaxPly;
  for (int i = 0; i < count; ++i) {
    const Move move = moves[i];
    const int kind = moving_kind(position, move);
    const PaddedSquare to = kPaddedSquare[destination_of(move)];
    std::uint32_t rank;
    if (move == table_move) {
      rank = kTableMoveRank;
    } else if (is_capture(position, move)) {
      // One point of captured value outweighs up to 63 points of the capturing piece's value. A
      // capture that also promotes is ranked here, not below.
      rank = kCaptureRank + piece_value_of_kind(kind_of(position.cells[to])) * 64 -
             piece_value_of_kind(kind);
    } else if (!is_drop(move) && move_promotes(kind, destination_of(move), player_of(side))) {
      rank = kPromotionRank + piece_value_of_kind(kind);
    } else if (has_killers && move == killers_[ply][0]) {
      rank = kKillerRank + 1;
    } else if (has_killers && move == killers_[ply][1]) {
      rank = kKillerRank;
    } else {
      rank = static_cast<std::uint32_t>(
          history_[side][history_kind(position, move)][destination_of(move)]);
    }
    ranked_moves[i] = ranked(rank, move);
  }
}

void MoveOrdering::put_first_tries_ahead(const Move* moves, RankedMove* ranked_moves, int count,
                                         int ply, Move table_move) const {
  const Move killer_a = ply < kMaxPly ? killers_[ply][0] : kNoMove;
  const Move killer_b = ply < kMaxPly ? killers_[ply][1] : kNoMove;
  int ahead = 0;
  for (int i = 0; i < count; ++i) {
    const Move move = moves[i];
    ranked_moves[i] = move;
    // Matches keep list order among themselves: A, B, K with table move K becomes K, B, A. Ranks
    // stay zero.
    if (move == table_move || move == killer_a || move == killer_b) {
      std::swap(ranked_moves[i], ranked_moves[ahead]);
      ++ahead;
    }
  }
}

void MoveOrdering::reward_cutoff(const Position& position, Move move, Side side, int depth,
                                 int ply) {
  if (ply < kMaxPly) refutations_[ply] = move;
  if (is_capture(position, move)) return;
  std::int32_t& history = history_[side][history_kind(position, move)][destination_of(move)];
  history += depth * depth;
  // Halving every counter keeps their proportions, roughly: 16380 at depth 6 becomes 16416, over
  // 16383, and drops to 8208.
  if (history > kHistoryLimit) {
    for (auto& by_kind : history_) {
      for (auto& by_square : by_kind) {
        for (std::int32_t& value : by_square) value /= 2;
      }
    }
  }
  // The test keeps one move from filling both slots; rewarding the second killer swaps the two.
  if (ply < kMaxPly && killers_[ply][0] != move) {
    killers_[ply][1] = killers_[ply][0];
    killers_[ply][0] = move;
  }
}

}  // namespace m_shougi_ai::fast_engine
