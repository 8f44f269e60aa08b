/*
 * Turns a board, both hands, the side to move and a move number into SFEN text without allocating.
 * write_sfen passes one appender through the field writers; it holds the write position, so the
 * order of calls is the order of the text. Cells that are no piece code become '?' instead of
 * stopping the output.
 */
#include "position/sfen_writer.h"

namespace m_shougi_ai {
namespace {

// Appends to a SfenText, never past its end.
class SfenAppender {
 public:
  explicit SfenAppender(SfenText& text) : text_(text) {}
  void put(char c) {
    // The last element stays reserved for the terminator: after 399 characters further ones are
    // dropped.
    if (size_ + 1 < kSfenCapacity) text_[size_++] = c;
    text_[size_] = '\0';
  }
  void put_number(long long number) {
    char digits[24];
    int count = 0;
    const bool negative = number < 0;
    // Negating as unsigned keeps the smallest long long exact, where -number would overflow.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(number)
                                            : static_cast<unsigned long long>(number);
    // Digits come out lowest first, so they are written back in reverse; testing at the end gives
    // 0 its one digit.
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) put('-');
    while (count > 0) put(digits[--count]);
  }
  int size() const { return size_; }

 private:
  SfenText& text_;
  int size_ = 0;
};

char letter_for(std::int64_t kind, bool first_player) {
  const char letter = kind >= kPawn && kind <= kKing ? kSfenPieceLetters[kind - kPawn] : '?';
  return first_player || letter == '?' ? letter : static_cast<char>(letter - 'A' + 'a');
}

bool is_piece_code(std::int64_t kind) {
  return (kind >= kPawn && kind <= kKing) || (kind >= kPromotedPawn && kind <= kPromotedSilver) ||
         kind == kHorse || kind == kDragon;
}

void write_board(SfenAppender& out, const Cell* board) {
  for (int row = 0; row < kBoardWidth; ++row) {
    if (row > 0) out.put('/');
    // Empty cells are counted and written before the next piece or at the row's end: a lone player
    // 1 pawn in column 4 gives "4P4".
    int empty_run = 0;
    for (int column = 0; column < kBoardWidth; ++column) {
      const Cell cell = board[square_at(row, column)];
      if (cell == kEmpty) {
        ++empty_run;
        continue;
      }
      if (empty_run > 0) out.put(static_cast<char>('0' + empty_run));
      empty_run = 0;
      std::int64_t kind = piece_kind(cell);
      if (!is_piece_code(kind)) {
        out.put('?');
        continue;
      }
      if (kind > kKing) {  // promoted: a '+' before the base letter
        out.put('+');
        kind -= kPromotionOffset;
      }
      out.put(letter_for(kind, cell > 0));
    }
    if (empty_run > 0) out.put(static_cast<char>('0' + empty_run));
  }
}

void write_hand(SfenAppender& out, const Cell* hand, int player) {
  for (const char upper : kSfenHandOrder) {
    // The letter's index gives the kind: 'R' is at 6, so kind 7, slot 7 for player 1 and 15 for
    // player 2.
    const int kind = kPawn + static_cast<int>(kSfenPieceLetters.find(upper));
    const Cell count = hand[hand_slot(player, kind)];
    if (count <= 0) continue;
    if (count > 1) out.put_number(count);
    out.put(letter_for(kind, player == kPlayer1));
  }
}

}  // namespace

SfenText write_sfen(const Cell* board, const Cell* hand, int player, int move_number) {
  SfenText text{};
  SfenAppender out(text);
  write_board(out, board);
  out.put(' ');
  out.put(player == kPlayer1 ? 'b' : 'w');
  out.put(' ');
  const int hands_start = out.size();
  write_hand(out, hand, kPlayer1);
  write_hand(out, hand, kPlayer2);
  // An unchanged size means both hands were empty, which SFEN writes as '-'.
  if (out.size() == hands_start) out.put('-');
  out.put(' ');
  out.put_number(move_number);
  return text;
}

}  // namespace m_shougi_ai
