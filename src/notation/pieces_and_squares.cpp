/*
 * Translates between the numbers used for squares, kinds and sides and the characters of notation.
 * Columns count up from 0 while files count down from 9, so both square functions subtract from
 * '9'. A kind and its letter are linked by the letter's place in kSfenPieceLetters, used in both
 * directions.
 */
#include "notation/pieces_and_squares.h"

#include "notation/text_fields.h"
#include "position/sfen_writer.h"

namespace m_shougi_ai {
std::string square_name(int square) {
  // Row 6, column 2 gives '9' - 2 and 'a' + 6, so "7g". The square is not checked and must be on
  // the board.
  return {static_cast<char>('9' - column_of(square)), static_cast<char>('a' + row_of(square))};
}

std::optional<int> square_named(char file, char rank) {
  if (file < '1' || file > '9' || rank < 'a' || rank > 'i') return std::nullopt;
  return square_at(rank - 'a', '9' - file);
}

char piece_letter(std::int64_t kind) {
  // Promoted kinds give '?' too, so cell_text passes the unpromoted kind and writes the '+'
  // itself.
  return kind >= kPawn && kind <= kKing ? kSfenPieceLetters[kind - kPawn] : '?';
}

char piece_letter(std::int64_t kind, int player) {
  const char letter = piece_letter(kind);
  return player == kPlayer1 ? letter : lower_case(letter);
}

std::optional<int> kind_of_letter(char upper_case_letter) {
  const std::size_t index = kSfenPieceLetters.find(upper_case_letter);
  if (index == std::string_view::npos) return std::nullopt;
  return kPawn + static_cast<int>(index);
}

std::string_view piece_name(std::int64_t kind) {
  switch (kind) {
    case kPawn: return "pawn";
    case kLance: return "lance";
    case kKnight: return "knight";
    case kSilver: return "silver";
    case kGold: return "gold";
    case kBishop: return "bishop";
    case kRook: return "rook";
    case kKing: return "king";
    case kPromotedPawn: return "promoted pawn";
    case kPromotedLance: return "promoted lance";
    case kPromotedKnight: return "promoted knight";
    case kPromotedSilver: return "promoted silver";
    case kHorse: return "horse";
    case kDragon: return "dragon";
    default: return "piece";
  }
}

char side_letter(int player) { return player == kPlayer1 ? 'b' : 'w'; }

}  // namespace m_shougi_ai
