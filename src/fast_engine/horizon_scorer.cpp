/*
 * Answers questions about a move without making it: whether the enemy can reach its landing
 * square, whether it gives check, and what the evaluation becomes. gives_check and
 * evaluation_after share line ends kept per square, and the arrival and departure terms are built
 * on those; known_ records what has been worked out. enemy_reaches_landing scans the lines
 * directly instead. What is kept holds for one position, which must stay unchanged while the
 * scorer is used.
 */
#include "fast_engine/horizon_scorer.h"

#include <algorithm>

#include "fast_engine/attack_balance.h"
#include "fast_engine/attacks.h"
#include "fast_engine/check_candidates.h"
#include "fast_engine/fast_evaluation.h"
#include "fast_engine/material_terms.h"
#include "fast_engine/piece_moves.h"

namespace m_shougi_ai::fast_engine {

HorizonScorer::HorizonScorer(const Position& position)
    : position_(position), king_terms_(king_terms(position)) {
  std::fill(std::begin(known_), std::end(known_), 0);
  for (const Side side : kBothSides) {
    const PaddedSquare king = position.king[side];
    known_[king] |= kNearKing;
    for (const int step : kDirections) known_[king + step] |= kNearKing;
  }
}

void HorizonScorer::work_out_ends(PaddedSquare square) {
  ends_[square] = scan_line_ends(position_.lines, square);
  known_[square] |= kEnds;
}

void HorizonScorer::work_out_arrival(PaddedSquare square) {
  arrival_[square] = arrival_terms(position_, square, ends_of(square));
  known_[square] |= kArrival;
}

void HorizonScorer::work_out_departure(PaddedSquare square) {
  departure_[square] = departure_change(position_, square, ends_of(square));
  known_[square] |= kDeparture;
}

bool HorizonScorer::enemy_reaches_landing(Move move, Side side) {
  const Side enemy = other(side);
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  // Only the origin empties: a line onto the landing square that ended
  // there runs on. A captured piece stood on the landing square itself,
  // which no line onto it passes.
  const PaddedSquare from = is_drop(move) ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
  if (knight_attackers(position_, to, enemy) != 0) return true;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    PaddedSquare end = first_occupied(position_.lines, to, direction);
    if (end == from) end = first_occupied(position_.lines, from, direction);
    // An end found past the origin is never adjacent: even with the origin next to the landing
    // square, the next piece is at least two steps away, so only a slide can reach from it.
    const bool next_to = end == to + kDirections[direction];
    if (reaches_from(enemy, position_.cells[end], direction, next_to)) return true;
  }
  return false;
}

bool HorizonScorer::gives_check(Move move, Side side) {
  const PaddedSquare king = position_.king[other(side)];
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  const bool drop = is_drop(move);
  const PaddedSquare from = drop ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
  const CellCode placed =
      drop ? piece_cell(side, drop_kind_of(move)) : placed_piece(position_, from, to, side);

  // The piece on its destination reaches the king: a slide runs on through the emptied origin.
  const auto slide_end = [&](int direction) {
    const PaddedSquare end = ends_of(to).end[direction];
    return end == from ? ends_of(from).end[direction] : end;
  };
  if (landing_gives_check(placed, side, to, king, slide_end)) return true;
  // A drop empties no square, so it cannot uncover a line.
  if (drop) return false;

  // A slider of the mover behind the origin, on a line to the king that the
  // moved piece leaves.
  const int line = kLineDirection[king][from];
  if (line < 0) return false;
  const LineEnds& around = ends_of(from);
  if (around.end[opposite_direction(line)] != king) return false;
  const PaddedSquare behind = around.end[line];
  const CellCode slider = position_.cells[behind];
  if (!is_piece_of(slider, side) ||
      !((kPieceMoves.slides[slider] >> opposite_direction(line)) & 1)) {
    return false;
  }
  // The line stays shut if the piece lands on it in front of the slider. With the king on row 1,
  // the slider on row 8 and a move from row 5 to row 6 in the same column, the distances are 5 and
  // 7, so no check is uncovered.
  const bool blocks =
      kLineDirection[king][to] == line && king_distance(king, to) < king_distance(king, behind);
  return !blocks;
}

std::int32_t HorizonScorer::evaluation_before() const {
  return position_.material + kAttackPenalty * position_.attack_balance + king_terms_;
}

std::int32_t HorizonScorer::evaluation_after(Move move, Side side) {
  const PaddedSquare to = kPaddedSquare[destination_of(move)];
  const bool drop = is_drop(move);
  const PaddedSquare from = drop ? kNoPaddedSquare : kPaddedSquare[origin_of(move)];
  const CellCode moved = drop ? kEmptyCell : position_.cells[from];
  const CellCode captured = position_.cells[to];
  const CellCode placed =
      drop ? piece_cell(side, drop_kind_of(move)) : placed_piece(position_, from, to, side);

  // The placed piece already carries any promotion, while the term taken off below is for the
  // piece as it stood on the origin, so a promotion's gain falls out of the difference.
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

  const LineEnds& to_ends = ends_of(to);
  std::int32_t balance =
      position_.attack_balance + arrival_change(position_, to, placed, to_ends, arrival_of(to));
  if (!drop) {
    balance += departure_of(from) +
               board_move_correction(position_, from, to, placed, ends_of(from), to_ends);
  }

  // The king terms change only when the move touches a king or its neighbours
  // (a king's move leaves its own square, which counts as touched).
  std::int32_t terms = king_terms_;
  // A first-side gold going from beside its king to a square not next to either king is caught by
  // the origin's bit alone, and the recount drops its 10.
  const bool touches = (known_[to] & kNearKing) || (!drop && (known_[from] & kNearKing));
  if (touches) {
    BySide<PaddedSquare> kings = {{position_.king[kFirst], position_.king[kSecond]}};
    if (kind_of(moved) == kKing) kings[side] = to;
    terms = king_terms(kings[kFirst], kings[kSecond], [&](PaddedSquare square) {
      // The landing square shows the new piece, so a captured gold or silver no longer shelters
      // its king.
      return square == to ? placed : (square == from ? kEmptyCell : position_.cells[square]);
    });
  }
  return material + kAttackPenalty * balance + terms;
}

}  // namespace m_shougi_ai::fast_engine
