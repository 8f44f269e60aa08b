/*
 * Scores a move without playing it: material, attack balance and king terms after the move are
 * each derived from the current position by adding what changes, then summed from player 1's point
 * of view. Line ends, arrival terms and departure changes depend on one square alone, so they are
 * kept per square and marked in known_, and moves sharing a square share the work. The king terms
 * are taken once at construction, so the position must not change while a scorer is in use.
 */
#include "fast_engine/evaluation/unplayed_scorer.h"

#include <algorithm>
#include <array>

#include "fast_engine/board/piece_moves.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/moves/check_screen.h"
#include "fast_engine/moves/move_checks.h"
#include "fast_engine/position/attack_balance.h"
#include "fast_engine/position/attacks.h"
#include "fast_engine/position/material_terms.h"

namespace m_shougi_ai::fast_engine {
namespace {

// [b - a + kPaddedCells - 1]: whether board square b lies one king's step
// from board square a. Between two board squares the padded difference alone
// tells: a step that would leave the board lands on a wall.
inline constexpr std::array<bool, 2 * kPaddedCells - 1> kIsKingStep = [] {
  std::array<bool, 2 * kPaddedCells - 1> table{};
  // The offset makes negative differences valid indices: a step of -11 sets entry 120, a step of
  // 11 entry 142.
  for (const int step : kDirections) table[step + kPaddedCells - 1] = true;
  return table;
}();

// Returns 0 or 1 so that callers can multiply by it. The ends of neighbouring rows do not look
// adjacent: squares 29 and 31 differ by 2, which is no step.
int is_king_step(PaddedSquare a, PaddedSquare b) {
  return kIsKingStep[index_of(b) - index_of(a) + kPaddedCells - 1];
}

}  // namespace

UnplayedScorer::UnplayedScorer(const Position& position)
    : position_(position), king_terms_(king_terms(position)) {
  // Clearing the marks is enough, as each work_out method stores its value before setting its bit.
  std::fill(std::begin(known_), std::end(known_), 0);
}

void UnplayedScorer::work_out_ends(PaddedSquare square) {
  ends_[square] = scan_line_ends(position_.lines, square);
  known_[square] |= kEnds;
}

void UnplayedScorer::work_out_arrival(PaddedSquare square) {
  arrival_[square] = arrival_terms(position_, square, ends_of(square));
  known_[square] |= kArrival;
}

void UnplayedScorer::work_out_departure(PaddedSquare square) {
  departure_[square] = departure_change(position_, square, ends_of(square));
  known_[square] |= kDeparture;
}

bool UnplayedScorer::gives_check(Move move, Side side) {
  return move_gives_check(position_, move, side, [this](PaddedSquare square, int direction) {
    return ends_of(square).end[direction];
  });
}

std::int32_t UnplayedScorer::evaluation_before() const {
  return position_.material + kAttackPenalty * position_.attack_balance + king_terms_;
}

// Arrival and departure are both taken on the board before the move, so a board move needs a
// correction for the two squares changing together. A drop empties no square and needs the arrival
// alone.
inline std::int32_t UnplayedScorer::balance_after(Move move, CellCode placed) {
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  std::int32_t balance =
      position_.attack_balance + arrival_change(position_, to, placed, arrival_of(to));
  if (!is_drop(move)) {
    const PaddedSquare from = kPaddedSquare[origin_of(move)];
    balance += departure_of(from) +
               board_move_correction(position_, from, to, placed, ends_of(from), ends_of(to));
  }
  return balance;
}

std::int32_t UnplayedScorer::balance_after(Move move, Side side) {
  return balance_after(move, placed_by_move(position_, move, side));
}

std::int32_t UnplayedScorer::evaluation_after(Move move, Side side) {
  return evaluation_with_balance(move, side, balance_after(move, side));
}

// `balance` must be the attack balance after this same move, from player 1's view.
std::int32_t UnplayedScorer::evaluation_with_balance(Move move, Side side,
                                                     std::int32_t balance) const {
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  const bool drop = is_drop(move);
  const PaddedSquare from = drop ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
  const CellCode moved = drop ? kEmptyCell : position_.cells[from];
  const CellCode captured = position_.cells[to];
  const CellCode placed = placed_by_move(position_, move, side);

  std::int32_t material = position_.material + piece_square_term(placed, to);
  if (drop) {
    material -= hand_piece_term(side, drop_kind_of(move));
  } else {
    material -= piece_square_term(moved, from);
    if (captured != kEmptyCell) {
      material +=
          hand_piece_term(side, hand_kind_of(kind_of(captured))) - piece_square_term(captured, to);
    }
  }

  return material + kAttackPenalty * balance + king_terms_after(side, from, to, moved, placed);
}

std::int32_t UnplayedScorer::king_terms_after(Side side, PaddedSquare from, PaddedSquare to,
                                              CellCode moved, CellCode placed) const {
  // A moved king has new neighbours all round, so both kings' terms are counted afresh on the
  // board as it will stand. For a drop `moved` is the empty cell, which never takes this branch.
  if (kind_of(moved) == kKing) {
    BySide<PaddedSquare> kings = {{position_.king[kFirst], position_.king[kSecond]}};
    kings[side] = to;
    return king_terms(kings[kFirst], kings[kSecond], [&](PaddedSquare square) {
      return square == to ? placed : (square == from ? kEmptyCell : position_.cells[square]);
    });
  }
  // The kings stay: only a shelter next to one changes, on the two squares
  // the move touches. The mover's own king loses the moved piece from the
  // origin and gains the placed one; the enemy's loses the captured one.
  // Without branches: which squares lie next to a king follows no pattern.
  const Side enemy = other(side);
  const PaddedSquare own_king = position_.king[side];
  const PaddedSquare enemy_king = position_.king[enemy];
  // The test for kNoPaddedSquare comes first so that a drop's missing origin is never used as an
  // index.
  const std::int32_t own_change =
      is_king_step(own_king, to) * kKingShelter[side][placed] -
      (from != kNoPaddedSquare && is_king_step(own_king, from)) * kKingShelter[side][moved];
  const std::int32_t enemy_change =
      -is_king_step(enemy_king, to) * kKingShelter[enemy][position_.cells[to]];
  // Each change is in its own king's view. If side 2 gains 5 of shelter and takes a piece worth 3
  // to side 1's king, the result falls by 8.
  return king_terms_ + for_side(own_change, side) + for_side(enemy_change, enemy);
}

}  // namespace m_shougi_ai::fast_engine
