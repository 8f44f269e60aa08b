/*
 * Reads a move in two stages and writes it back as text. parse_usi_move looks at the text alone,
 * so its result may still be unplayable. parse_legal_usi_move then has fault_of judge that result
 * in a position and lets describe_fault word the reason. Messages about form begin with "invalid
 * move", those about the rules with "illegal move".
 */
#include "notation/usi_move.h"

#include "notation/pieces_and_squares.h"
#include "notation/text_fields.h"

namespace m_shougi_ai {
namespace {

ParseError move_error(std::string_view text, const std::string& what) {
  return {"invalid move " + quoted(text) + ": " + what};
}

// Reads two characters at `at` without a bounds check, so both callers settle the length of the
// text first.
Parsed<int> read_square(std::string_view text, std::size_t at) {
  if (const auto square = square_named(text[at], text[at + 1])) return *square;
  std::string what(1, '"');
  what += text.substr(at, 2);
  what += "\" is no square (files 1-9, ranks a-i)";
  return move_error(text, what);
}

Parsed<PlayedMove> read_drop(std::string_view text) {
  // The fixed length also refuses "P*5e+", so a drop never carries a promotion.
  if (text.size() != 4) return move_error(text, "a drop is written like P*5e");
  const auto kind = kind_of_letter(text[0]);
  // Drops use upper-case letters for both sides, so "p*5e" is refused even when side 2 is to move.
  if (!kind || *kind == kKing) {
    return move_error(text, std::string("'") + text[0] +
                                "' is not one of the letters R B G S N L P that drops use");
  }
  const Parsed<int> to = read_square(text, 2);
  // The message is wrapped again because a Parsed<int> cannot be returned as a Parsed<PlayedMove>.
  if (!to.ok()) return ParseError{to.error()};
  return PlayedMove{kNoSquare, to.value(), *kind, false};
}

Parsed<PlayedMove> read_board_move(std::string_view text) {
  // Five characters are allowed only when the last is '+', so "8h2b=" fails the length test below.
  const bool promotes = text.size() == 5 && text[4] == '+';
  if (text.size() != 4 && !promotes) {
    return move_error(text, "expected a board move like 7g7f or 8h2b+, or a drop like P*5e");
  }
  const Parsed<int> from = read_square(text, 0);
  if (!from.ok()) return ParseError{from.error()};
  const Parsed<int> to = read_square(text, 2);
  if (!to.ok()) return ParseError{to.error()};
  if (from.value() == to.value()) return move_error(text, "the piece does not move");
  // "8h2b+" gives from 64 (row 7, column 1), to 16 (row 1, column 7), no drop kind and promotes
  // set.
  return PlayedMove{from.value(), to.value(), 0, promotes};
}

std::string piece_on(const GamePosition& position, int square) {
  return "the " + std::string(piece_name(piece_kind(position.board[square]))) + " on " +
         square_name(square);
}

std::string dropped_piece(const PlayedMove& move) {
  return "a " + std::string(piece_name(move.drop_kind)) + " dropped on " + square_name(move.to);
}

}  // namespace

Parsed<PlayedMove> parse_usi_move(std::string_view text) {
  // The size test guards text[1]; shorter text goes to read_board_move, which refuses it by its
  // length.
  if (text.size() >= 2 && text[1] == '*') return read_drop(text);
  return read_board_move(text);
}

std::string format_usi_move(const PlayedMove& move) {
  if (move.is_drop()) {
    return std::string(1, piece_letter(move.drop_kind)) + "*" + square_name(move.to);
  }
  return square_name(move.from) + square_name(move.to) + (move.promotes ? "+" : "");
}

// `fault` must be what fault_of returned for this same position and move: it decides which fields
// are used, and piece_on reads the board at move.from without a check.
std::string describe_fault(const GamePosition& position, const PlayedMove& move, MoveFault fault) {
  const std::string side(1, side_letter(position.side_to_move));
  switch (fault) {
    case MoveFault::kNone: return "legal";
    // Names no square, because square_name is meaningful only for squares on the board.
    case MoveFault::kSquareOffBoard: return "a square is off the board";
    case MoveFault::kNoPieceOnOrigin: return square_name(move.from) + " is empty";
    case MoveFault::kOpponentPieceOnOrigin:
      return piece_on(position, move.from) + " is not " + side + "'s, and " + side + " is to move";
    case MoveFault::kOwnPieceOnDestination:
      return square_name(move.to) + " holds a piece of " + side + ", the side to move";
    case MoveFault::kPieceCannotReach:
      return piece_on(position, move.from) + " cannot move to " + square_name(move.to);
    case MoveFault::kLeavesKingInCheck: return "it leaves " + side + "'s king in check";
    case MoveFault::kPieceCannotPromote:
      // A drop has kNoSquare as its origin, so piece_on must not be called for it.
      return move.is_drop() ? std::string("a dropped piece does not promote")
                            : piece_on(position, move.from) + " cannot promote";
    case MoveFault::kPromotionOutsideZone:
      return "promotion needs a move into, inside or out of the three far ranks";
    case MoveFault::kMustPromote:
      return piece_on(position, move.from) + " must promote on " + square_name(move.to) +
             ", where it could never move again";
    case MoveFault::kNotADropKind: return "no such piece to drop";
    case MoveFault::kNotInHand:
      return side + " has no " + std::string(piece_name(move.drop_kind)) + " in hand";
    case MoveFault::kDropOnOccupiedSquare: return square_name(move.to) + " is occupied";
    case MoveFault::kDropWhereItCouldNeverMove: return dropped_piece(move) + " could never move";
    case MoveFault::kSecondPawnInFile:
      // The first character of a square's name is its file: "5e" gives "5".
      return side + " already has an unpromoted pawn on file " + square_name(move.to).substr(0, 1);
    case MoveFault::kPawnDropMates: return "a pawn drop may not give checkmate";
  }
  return "illegal";
}

Parsed<PlayedMove> parse_legal_usi_move(const GamePosition& position, std::string_view text) {
  const Parsed<PlayedMove> move = parse_usi_move(text);
  if (!move.ok()) return move;
  // The text does not say who moves; position.side_to_move decides whose move is judged.
  const MoveFault fault = fault_of(position, move.value());
  if (fault != MoveFault::kNone) {
    return ParseError{"illegal move " + quoted(text) + ": " +
                      describe_fault(position, move.value(), fault)};
  }
  return move;
}

}  // namespace m_shougi_ai
