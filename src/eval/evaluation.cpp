/*
 * Scores a board from player 1's point of view: piece values, placement bonuses, attack penalties,
 * hand pieces and the difference in king safety. evaluate_board adds each player 1 piece and
 * subtracts each player 2 piece, using get_pst_value for everything beyond the bare value.
 */
#include "eval/evaluation.h"

#include "eval/king_terms.h"
#include "eval/piece_terms.h"
#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

constexpr int kLargestPieceCode = kDragon;

// Sums the terms of the player's own pieces on the up to eight squares around the king; squares
// off the board are skipped, so a corner king has three.
std::int32_t shelter_term(const Cell* board, int king_square, int player) {
  std::int32_t shelter = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int row = row_of(king_square) + dr;
      const int column = column_of(king_square) + dc;
      if ((dr == 0 && dc == 0) || row < 0 || row > 8 || column < 0 || column > 8) continue;
      const Cell neighbour = board[square_at(row, column)];
      if (belongs_to(neighbour, player)) shelter += king_shelter_term(piece_kind(neighbour));
    }
  }
  return shelter;
}

// Hand counts are taken as they stand, in wrapping 32-bit arithmetic.
std::int32_t hand_material(const Cell* hand) {
  std::int32_t material = 0;
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    material = wrapping_add(material,
                            wrapping_multiply(hand[hand_slot(kPlayer1, kind)], kPieceValues[kind]));
    material = wrapping_add(
        material, wrapping_multiply(hand[hand_slot(kPlayer2, kind)], -kPieceValues[kind]));
  }
  return material;
}

}  // namespace

// Besides the placement bonus this charges kAttackPenalty for each attack the opponent has on the
// square. Kings get the bonus alone.
std::int32_t get_pst_value(const Cell* board, int kind, int square, int player) {
  const std::int32_t bonus =
      positional_bonus(kind, relative_row(square, player), column_of(square));
  if (kind == kKing) return bonus;
  return bonus - kAttackPenalty * count_attacks(board, square, opponent_of(player));
}

// An invalid player and a missing king both yield kNoKingPenalty, so the square is known to be
// real before it is used.
std::int32_t evaluate_king_safety(const Cell* board, int player) {
  if (!is_valid_player(player)) return kNoKingPenalty;
  const int king_square = find_king(board, player);
  if (king_square == kNoSquare) return kNoKingPenalty;
  return king_placement_term(relative_row(king_square, player), column_of(king_square)) +
         shelter_term(board, king_square, player);
}

std::int32_t evaluate_board(const Cell* board, const Cell* hand) {
  std::int32_t score = 0;
  for (int square = 0; square < kBoardCells; ++square) {
    const Cell cell = board[square];
    const std::int64_t kind = piece_kind(cell);
    // Empty cells and codes beyond the last piece add nothing. The check is made on the 64-bit
    // kind, before it is narrowed and used as a table index.
    if (kind < 1 || kind > kLargestPieceCode) continue;
    const int piece = static_cast<int>(kind);
    if (cell > 0) {
      score += kPieceValues[piece] + get_pst_value(board, piece, square, kPlayer1);
    } else {
      // Subtracting flips the penalty too: two attacks on a player 2 piece raise the score by
      // twice kAttackPenalty.
      score -= kPieceValues[piece] + get_pst_value(board, piece, square, kPlayer2);
    }
  }
  score = wrapping_add(score, hand_material(hand));
  return wrapping_add(
      score, evaluate_king_safety(board, kPlayer1) - evaluate_king_safety(board, kPlayer2));
}

}  // namespace m_shougi_ai
