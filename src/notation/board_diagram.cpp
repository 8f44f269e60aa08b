/*
 * Builds the drawing from top to bottom in one string: side 2's hand, the file digits, nine
 * bordered ranks, side 1's hand and a closing line with the turn. Each square takes exactly three
 * characters with the letter in the middle, which keeps the columns under their digits and matches
 * the 3 * kBoardWidth dashes of the border.
 */
#include "notation/board_diagram.h"

#include "notation/pieces_and_squares.h"
#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

std::string cell_text(Cell cell) {
  if (cell == kEmpty) return " . ";
  const std::int64_t kind = piece_kind(cell);
  // Side 2's promoted pawn comes out as "+p " and its plain pawn as " p ".
  return std::string(1, is_promoted(kind) ? '+' : ' ') +
         piece_letter(unpromoted_kind(kind), cell > 0 ? kPlayer1 : kPlayer2) + ' ';
}

std::string hand_line(const GamePosition& position, int player) {
  std::string line = std::string(1, side_letter(player)) + " in hand:";
  bool any = false;
  for (const char upper : kHandOrder) {
    // Dereferenced without a test, so kHandOrder may hold only letters that kind_of_letter knows.
    const int kind = *kind_of_letter(upper);
    const Cell count = position.hand[hand_slot(player, kind)];
    if (count <= 0) continue;
    line += ' ';
    line += piece_letter(kind, player);
    if (count > 1) {
      line += 'x';
      line += std::to_string(count);
    }
    any = true;
  }
  // A rook and two pawns of side 1 give "b in hand: R Px2".
  return line + (any ? "" : " -") + '\n';
}

}  // namespace

std::string board_diagram(const GamePosition& position) {
  const std::string border = "+" + std::string(3 * kBoardWidth, '-') + "+\n";
  std::string text = hand_line(position, kPlayer2);
  text += "  9  8  7  6  5  4  3  2  1\n" + border;
  for (int row = 0; row < kBoardWidth; ++row) {
    text += '|';
    for (int column = 0; column < kBoardWidth; ++column) {
      text += cell_text(position.board[square_at(row, column)]);
    }
    text += "| ";
    text += static_cast<char>('a' + row);
    text += '\n';
  }
  text += border + hand_line(position, kPlayer1);
  text += std::string(1, side_letter(position.side_to_move)) + " to move, move " +
          std::to_string(position.move_number) + '\n';
  return text;
}

}  // namespace m_shougi_ai
