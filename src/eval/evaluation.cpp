#include "eval/evaluation.h"

#include "eval/piece_terms.h"
#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

constexpr std::int32_t kNoKingPenalty = -5000;
constexpr int kLargestPieceCode = kDragon;

std::int32_t home_row_term(int row, int player) {
  if (player == kSide1) return row >= 7 ? 10 : (row <= 3 ? -20 : 0);
  return row <= 1 ? 10 : (row >= 5 ? -20 : 0);
}

// Unpromoted golds and silvers of the side next to the king shelter it.
std::int32_t shelter_term(const Cell* board, int king_square, int player) {
  std::int32_t shelter = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int row = row_of(king_square) + dr;
      const int column = column_of(king_square) + dc;
      if ((dr == 0 && dc == 0) || row < 0 || row > 8 || column < 0 || column > 8) continue;
      const Cell neighbour = board[square_at(row, column)];
      if (!belongs_to(neighbour, player)) continue;
      const std::int64_t kind = piece_kind(neighbour);
      if (kind == kGold) shelter += 10;
      if (kind == kSilver) shelter += 5;
    }
  }
  return shelter;
}

// Hand counts are taken as they stand, in wrapping 32-bit arithmetic.
std::int32_t hand_material(const Cell* hand) {
  std::int32_t material = 0;
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    material = wrapping_add(material, wrapping_multiply(hand[hand_slot(kSide1, kind)], kPieceValues[kind]));
    material = wrapping_add(material, wrapping_multiply(hand[hand_slot(kSide2, kind)], -kPieceValues[kind]));
  }
  return material;
}

}  // namespace

std::int32_t piece_value(std::int64_t kind) {
  return kind >= 0 && kind <= kLargestPieceCode ? kPieceValues[kind] : 0;
}

std::int32_t get_pst_value(const Cell* board, int kind, int square, int player) {
  const std::int32_t bonus = positional_bonus(kind, relative_row(square, player), column_of(square));
  if (kind == kKing) return bonus;
  const int other_side = player == kSide2 ? kSide1 : kSide2;
  return bonus - kAttackPenalty * count_attacks(board, square, other_side);
}

std::int32_t evaluate_king_safety(const Cell* board, int player) {
  if (!is_valid_side(player)) return kNoKingPenalty;
  const int king_square = find_king(board, player);
  if (king_square == kNoSquare) return kNoKingPenalty;
  const int column = column_of(king_square);
  const std::int32_t edge = column == 0 || column == 8 ? 5 : 0;
  return home_row_term(row_of(king_square), player) + edge +
         shelter_term(board, king_square, player);
}

std::int32_t evaluate_board(const Cell* board, const Cell* hand) {
  std::int32_t score = 0;
  for (int square = 0; square < kBoardCells; ++square) {
    const Cell cell = board[square];
    const std::int64_t kind = piece_kind(cell);
    if (kind < 1 || kind > kLargestPieceCode) continue;
    const int piece = static_cast<int>(kind);
    if (cell > 0) {
      score += kPieceValues[piece] + get_pst_value(board, piece, square, kSide1);
    } else {
      score -= kPieceValues[piece] + get_pst_value(board, piece, square, kSide2);
    }
  }
  score = wrapping_add(score, hand_material(hand));
  return wrapping_add(score, evaluate_king_safety(board, kSide1) - evaluate_king_safety(board, kSide2));
}

}  // namespace m_shougi_ai
