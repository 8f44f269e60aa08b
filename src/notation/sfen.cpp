/*
 * Turns SFEN text into a position and back. parse_sfen splits the text into words and hands one
 * GamePosition to a reader per field; each reader fills its own part and returns an error or
 * nothing. The readers write only occupied squares and listed hand pieces, so they rely on a new
 * GamePosition being empty. The checks of the whole position come last, because piece counts need
 * the board and both hands together.
 */
#include "notation/sfen.h"

#include <array>
#include <vector>

#include "notation/pieces_and_squares.h"
#include "notation/text_fields.h"
#include "position/sfen_writer.h"
#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

// The limit of the most numerous kind, the pawn. The lower limits of other kinds are applied in
// check_piece_counts.
constexpr int kMaxHandCount = 18;
// How many pieces of each unpromoted kind 1..8 the set holds.
constexpr std::array<int, kKing + 1> kPiecesInSet = {0, 18, 4, 4, 4, 4, 2, 2, 2};

ParseError board_error(const std::string& what) { return {"invalid board: " + what}; }

std::string rank_name(int row) { return std::string("rank ") + static_cast<char>('a' + row); }

// One rank of the board, file 9 first, into row `row` of `board`.
std::optional<ParseError> read_rank(std::string_view text, int row, GamePosition& position) {
  // column counts the squares described so far, and promoted remembers a '+' that still waits for
  // its letter. In "1r5b1" the count runs 1, 2, 7, 8, 9, and it must end on exactly 9.
  int column = 0;
  bool promoted = false;
  for (const char c : text) {
    if (c == '+') {
      if (promoted) return board_error("'++' in " + rank_name(row));
      promoted = true;
    } else if (c >= '1' && c <= '9') {
      if (promoted) return board_error("'+' before a digit in " + rank_name(row));
      // Digits in a row add up, so "45" is accepted as an empty rank just like "9".
      column += c - '0';
    } else if (const auto kind = is_letter(c) ? kind_of_letter(upper_case(c)) : std::nullopt) {
      if (promoted && !can_promote(*kind)) {
        return board_error(std::string("'+") + c + "' in " + rank_name(row) +
                           ": golds and kings do not promote");
      }
      const std::int64_t code = promoted ? promoted_kind(*kind) : *kind;
      // Squares past the ninth are only counted, for the error below.
      if (column < kBoardWidth) {
        position.board[square_at(row, column)] =
            piece_for(code, c == upper_case(c) ? kPlayer1 : kPlayer2);
      }
      ++column;
      promoted = false;
    } else {
      return board_error(std::string("unknown piece letter '") + c + "' in " + rank_name(row));
    }
  }
  if (promoted) return board_error("'+' at the end of " + rank_name(row));
  if (column != kBoardWidth) {
    return board_error(rank_name(row) + " has " + std::to_string(column) + " squares");
  }
  return std::nullopt;
}

std::optional<ParseError> read_board(std::string_view text, GamePosition& position) {
  const std::vector<std::string_view> ranks = split(text, '/');
  // split keeps empty pieces, so a stray '/' raises the count and is refused here. Past this test
  // ranks[0] to ranks[8] exist.
  if (ranks.size() != kBoardWidth) {
    return board_error(std::to_string(ranks.size()) + " ranks instead of 9");
  }
  for (int row = 0; row < kBoardWidth; ++row) {
    if (auto error = read_rank(ranks[row], row, position)) return error;
  }
  return std::nullopt;
}

std::optional<ParseError> read_side(std::string_view text, GamePosition& position) {
  if (text == "b")
    position.side_to_move = kPlayer1;
  else if (text == "w")
    position.side_to_move = kPlayer2;
  else
    return ParseError{"invalid side to move " + quoted(text) + ": expected b or w"};
  return std::nullopt;
}

std::optional<ParseError> read_hands(std::string_view text, GamePosition& position) {
  // Only a lone "-" means empty hands. Next to other characters it is refused below as a letter
  // that cannot be in hand.
  if (text == "-") return std::nullopt;
  const auto hand_error = [&](const std::string& what) {
    return ParseError{"invalid hands " + quoted(text) + ": " + what};
  };
  // Without these flags a second entry would replace the first: "P2P" would end as two pawns
  // instead of being refused.
  std::array<bool, kHandSlots> listed{};
  std::size_t at = 0;
  while (at < text.size()) {
    // A letter without digits stands for one piece, so "R2Pb" is a rook and two pawns for side 1
    // and a bishop for side 2.
    int count = 1;
    if (text[at] >= '0' && text[at] <= '9') {
      const std::size_t digits_end = text.find_first_not_of("0123456789", at);
      // Digits that run to the end of the text have no letter after them. Returning here also
      // keeps the read of text[at] below inside the text.
      if (digits_end == std::string_view::npos) return hand_error("a count without a piece letter");
      const auto digits = text.substr(at, digits_end - at);
      // Digits too long for an int fail in parse_whole_number; "0P" and "19P" parse but fail the
      // range.
      if (!parse_whole_number(digits, count) || count < 1 || count > kMaxHandCount) {
        return hand_error("count " + quoted(digits) + " is outside 1..18");
      }
      at = digits_end;
    }
    const char letter = text[at++];
    const auto kind = is_letter(letter) ? kind_of_letter(upper_case(letter)) : std::nullopt;
    if (!kind || *kind == kKing) {
      return hand_error(std::string("'") + letter + "' is no piece that can be in hand");
    }
    const int slot = hand_slot(letter == upper_case(letter) ? kPlayer1 : kPlayer2, *kind);
    if (listed[slot]) return hand_error(std::string("'") + letter + "' is listed twice");
    listed[slot] = true;
    position.hand[slot] = count;
  }
  return std::nullopt;
}

std::optional<ParseError> read_move_number(std::string_view text, GamePosition& position) {
  // A minus sign already fails as a non-digit, so the second test is there for 0.
  if (!parse_whole_number(text, position.move_number) || position.move_number < 1) {
    return ParseError{"invalid move number " + quoted(text) + ": expected a whole number from 1"};
  }
  return std::nullopt;
}

std::optional<ParseError> check_piece_counts(const GamePosition& position) {
  std::array<int, kKing + 1> total{};
  std::array<int, 3> kings{};
  for (const Cell cell : position.board) {
    if (cell == kEmpty) continue;
    const std::int64_t kind = piece_kind(cell);
    // A promoted piece counts as the kind it came from: 10 pawns and 5 promoted pawns on the board
    // with 4 in hand make 19 pawns, one too many.
    ++total[unpromoted_kind(kind)];
    if (kind == kKing) ++kings[cell > 0 ? kPlayer1 : kPlayer2];
  }
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    total[kind] +=
        position.hand[hand_slot(kPlayer1, kind)] + position.hand[hand_slot(kPlayer2, kind)];
  }
  // Kings are limited per side, because a total of 2 would also allow two kings for one side and
  // none for the other. A missing king passes here; parse_position_command refuses it through
  // position_fault.
  for (int player : {kPlayer1, kPlayer2}) {
    if (kings[player] > 1) {
      return ParseError{std::string("invalid position: side ") + side_letter(player) + " has " +
                        std::to_string(kings[player]) + " kings"};
    }
  }
  for (int kind = kPawn; kind < kKing; ++kind) {
    if (total[kind] > kPiecesInSet[kind]) {
      return ParseError{"invalid position: " + std::to_string(total[kind]) + " " +
                        std::string(piece_name(kind)) + "s on the board and in hand, at most " +
                        std::to_string(kPiecesInSet[kind]) + " exist"};
    }
  }
  return std::nullopt;
}

std::optional<ParseError> check_pieces_can_move(const GamePosition& position) {
  for (int square = 0; square < kBoardCells; ++square) {
    const Cell cell = position.board[square];
    const std::int64_t kind = piece_kind(cell);
    // The answer depends on the side: a side 1 knight on 5b has no move left, while a side 2
    // knight there still has.
    if (could_never_move_from(kind, square, cell > 0 ? kPlayer1 : kPlayer2)) {
      return ParseError{"invalid position: an unpromoted " + std::string(piece_name(kind)) +
                        " on " + square_name(square) + " could never move"};
    }
  }
  return std::nullopt;
}

}  // namespace

Parsed<GamePosition> parse_sfen(std::string_view text) {
  const std::vector<std::string_view> fields = split_words(text);
  static constexpr std::string_view kFieldNames[] = {"board", "side to move", "hands field",
                                                     "move number"};
  // With too few words, their number is also the index of the first missing field: two words
  // select kFieldNames[2], the hands field. The test must come before fields[0] to fields[3] are
  // read.
  if (fields.size() < 4) {
    return ParseError{"invalid SFEN: the " + std::string(kFieldNames[fields.size()]) +
                      " is missing"};
  }
  if (fields.size() > 4) {
    return ParseError{"invalid SFEN: unexpected " + quoted(fields[4]) + " after the move number"};
  }
  GamePosition position;
  if (auto error = read_board(fields[0], position)) return *error;
  if (auto error = read_side(fields[1], position)) return *error;
  if (auto error = read_hands(fields[2], position)) return *error;
  if (auto error = read_move_number(fields[3], position)) return *error;
  if (auto error = check_piece_counts(position)) return *error;
  if (auto error = check_pieces_can_move(position)) return *error;
  return position;
}

std::string format_sfen(const GamePosition& position) {
  // The returned string copies the characters up to the terminating null, so it does not depend on
  // write_sfen's result afterwards.
  return write_sfen(position.board.data(), position.hand.data(), position.side_to_move,
                    position.move_number)
      .data();
}

}  // namespace m_shougi_ai
