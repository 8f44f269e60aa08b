#include "fast_engine/evaluation/quiet_move_bound.h"

#include <algorithm>
#include <array>
#include <bit>

#include "eval/king_terms.h"
#include "eval/piece_terms.h"
#include "fast_engine/board/piece_moves.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/position/attack_balance.h"
#include "fast_engine/position/material_terms.h"

namespace m_shougi_ai::fast_engine {
namespace {

// attacks_piece as a table, [attacker][cell]: one load a direction on the
// frontier's hottest path.
inline constexpr BySide<std::array<std::uint8_t, kCellCodeCount>> kMakesPair = [] {
  BySide<std::array<std::uint8_t, kCellCodeCount>> table{};
  for (const Side attacker : kBothSides) {
    for (int code = 0; code < kCellCodeCount; ++code) {
      table[attacker][code] = attacks_piece(static_cast<CellCode>(code), attacker);
    }
  }
  return table;
}();

// [cell]: the most pairs the piece can make, one per direction it moves in.
inline constexpr std::array<std::uint8_t, kCellCodeCount> kMostPairs = [] {
  std::array<std::uint8_t, kCellCodeCount> table{};
  for (int code = 0; code < kCellCodeCount; ++code) {
    const auto cell = static_cast<CellCode>(code);
    const int jumps = kind_of(cell) == kKnight ? 2 : 0;
    table[code] = static_cast<std::uint8_t>(
        std::popcount(static_cast<unsigned>(kPieceMoves.steps[cell] | kPieceMoves.slides[cell])) +
        jumps);
  }
  return table;
}();

// [side][kind]: the largest value plus bonus a piece of `kind` can have on
// any square, from `side`'s point of view.
inline constexpr BySide<std::array<std::int32_t, kPieceCodeCount>> kLargestPieceSquareTerm = [] {
  BySide<std::array<std::int32_t, kPieceCodeCount>> table{};
  for (const Side side : kBothSides) {
    for (int kind = kPawn; kind < kPieceCodeCount; ++kind) {
      std::int32_t largest = for_side(kPieceSquareTerms[side][kind][padded_of(0)], side);
      for (int square = 1; square < kBoardCells; ++square) {
        largest =
            std::max(largest, for_side(kPieceSquareTerms[side][kind][padded_of(square)], side));
      }
      table[side][kind] = largest;
    }
  }
  return table;
}();

}  // namespace

QuietMoveBound::QuietMoveBound(const Position& position, Side mover, std::int32_t evaluation)
    : position_(position), mover_(mover), evaluation_(for_side(evaluation, mover)) {}

bool QuietMoveBound::applies_to(Move move) const {
  return position_.cells[kPaddedSquare[destination_of(move)]] == kEmptyCell;
}

std::int32_t QuietMoveBound::king_step_change(PaddedSquare from, PaddedSquare to) const {
  // Around `to` the king's old square counts as empty: a king shelters no king.
  return king_term(position_, mover_, to) - king_term(position_, mover_, from);
}

std::int32_t QuietMoveBound::shelter_gain(CellCode placed, PaddedSquare to) const {
  const PaddedSquare king = position_.king[mover_];
  const int toward = kLineDirection[king][to];
  const bool next_to_king = toward >= 0 && to == king + kDirections[toward];
  return next_to_king ? king_shelter_term(kind_of(placed)) : 0;
}

int QuietMoveBound::pairs_after(CellCode placed, PaddedSquare to, PaddedSquare from) const {
  const ByPadded<CellCode>& cells = position_.cells;
  const std::array<std::uint8_t, kCellCodeCount>& makes_pair = kMakesPair[mover_];
  int pairs = 0;
  // A slide from the destination runs on through the emptied origin.
  auto slide_end = [&](int direction) {
    const PaddedSquare end = first_occupied(position_.lines, to, direction);
    return end == from ? first_occupied(position_.lines, from, direction) : end;
  };
  for_each_channel(placed, to, slide_end,
                   [&](PaddedSquare target, int) { pairs += makes_pair[cells[target]]; });
  return pairs;
}

std::int32_t QuietMoveBound::evaluation_bound(Move move, std::int32_t departure_change,
                                              int enemy_steps_onto, std::int32_t alpha) const {
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  std::int32_t material;
  CellCode placed;
  PaddedSquare from = kNoPaddedSquare;
  if (is_drop(move)) {
    placed = piece_cell(mover_, drop_kind_of(move));
    material = piece_square_term(placed, to) - hand_piece_term(mover_, drop_kind_of(move));
  } else {
    from = kPaddedSquare[origin_of(move)];
    placed = placed_piece(position_, from, to, mover_);
    material = piece_square_term(placed, to) - piece_square_term(position_.cells[from], from);
  }
  const bool king = kind_of(placed) == kKing;
  const std::int32_t own_terms = king ? king_step_change(from, to) : shelter_gain(placed, to);
  const int enemy_pairs_on_placed = king ? 0 : enemy_steps_onto;
  const std::int32_t before_own_pairs =
      evaluation_ + for_side(material, mover_) +
      kAttackPenalty * (for_side(departure_change, mover_) - enemy_pairs_on_placed) + own_terms;
  // A piece makes at most one pair per direction it moves in: when even that
  // cannot beat alpha, the pairs need not be counted.
  const std::int32_t coarse = before_own_pairs + kAttackPenalty * kMostPairs[placed];
  if (coarse <= alpha) return coarse;
  return before_own_pairs + kAttackPenalty * pairs_after(placed, to, from);
}

std::int32_t QuietMoveBound::drop_kind_bound(int kind) const {
  // evaluation_bound's coarse bound for a drop: no departure, the hand loses
  // exactly one piece's value, and the placement is at most the largest.
  const CellCode placed = piece_cell(mover_, kind);
  return evaluation_ + kLargestPieceSquareTerm[mover_][kind] - piece_value_of_kind(kind) +
         kLargestShelterTerm + kAttackPenalty * kMostPairs[placed];
}

}  // namespace m_shougi_ai::fast_engine
