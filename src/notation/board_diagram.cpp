#include "notation/board_diagram.h"

#include "notation/pieces_and_squares.h"

namespace m_shougi_ai {
namespace {

std::string cell_text(Cell cell) {
  if (cell == kEmpty) return " . ";
  std::int64_t kind = piece_kind(cell);
  const bool promoted = kind > kKing;
  if (promoted) kind -= kPromotionOffset;
  const char letter = piece_letter(kind);
  return std::string(1, promoted ? '+' : ' ') +
         (cell > 0 ? letter : static_cast<char>(letter - 'A' + 'a')) + ' ';
}

std::string hand_line(const GamePosition& position, int player) {
  std::string line = std::string(1, side_letter(player)) + " in hand:";
  bool any = false;
  for (const char letter : std::string_view("RBGSNLP")) {
    const Cell count = position.hand[hand_slot(player, *kind_of_letter(letter))];
    if (count <= 0) continue;
    line += ' ';
    line += player == kSide1 ? letter : static_cast<char>(letter - 'A' + 'a');
    if (count > 1) {
      line += 'x';
      line += std::to_string(count);
    }
    any = true;
  }
  return line + (any ? "" : " -") + '\n';
}

}  // namespace

std::string board_diagram(const GamePosition& position) {
  const std::string border = "+" + std::string(3 * kBoardWidth, '-') + "+\n";
  std::string text = hand_line(position, kSide2);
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
  text += border + hand_line(position, kSide1);
  text += std::string(1, side_letter(position.side_to_move)) + " to move, move " +
          std::to_string(position.move_number) + '\n';
  return text;
}

}  // namespace m_shougi_ai
