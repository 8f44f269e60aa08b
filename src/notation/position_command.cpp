/*
 * Walks through the words once with a single iterator: an optional "position", the starting
 * position, then the moves. The starting position is checked for playability before a move is
 * read, and each move is parsed against the position left by the moves before it. The first error
 * returns at once.
 */
#include "notation/position_command.h"

#include <string>
#include <vector>

#include "notation/pieces_and_squares.h"
#include "notation/sfen.h"
#include "notation/text_fields.h"
#include "notation/usi_move.h"

namespace m_shougi_ai {
namespace {

std::optional<ParseError> unplayable(const GamePosition& position) {
  const std::string mover(1, side_letter(position.side_to_move));
  const std::string other(1, side_letter(opponent_of(position.side_to_move)));
  switch (position_fault(position)) {
    case PositionFault::kNone: return std::nullopt;
    case PositionFault::kSideToMoveHasNoKing:
      return ParseError{"unplayable position: " + mover + " is to move and has no king"};
    case PositionFault::kOtherSideHasNoKing:
      return ParseError{"unplayable position: " + other + " has no king"};
    case PositionFault::kOtherSideInCheck:
      return ParseError{"unplayable position: " + other + "'s king is in check with " + mover +
                        " to move, so it could be captured"};
  }
  return std::nullopt;
}

}  // namespace

Parsed<GamePosition> parse_position_command(std::string_view text) {
  const std::vector<std::string_view> words = split_words(text);
  auto word = words.begin();
  if (word != words.end() && *word == "position") ++word;
  if (word == words.end()) return ParseError{"expected startpos or sfen <position>"};

  GamePosition position;
  if (*word == "startpos") {
    position = start_position();
    ++word;
  } else {
    if (*word == "sfen") ++word;
    // Everything up to "moves" goes to parse_sfen, which refuses surplus words itself.
    auto sfen_end = word;
    while (sfen_end != words.end() && *sfen_end != "moves") ++sfen_end;
    const Parsed<GamePosition> parsed =
        parse_sfen(join_words(words, word - words.begin(), sfen_end - words.begin()));
    if (!parsed.ok()) return parsed;
    position = parsed.value();
    word = sfen_end;
  }
  // Legal moves from a playable position lead to playable positions.
  if (auto error = unplayable(position)) return *error;

  if (word == words.end()) return position;
  // Only text after startpos can fail here, since the SFEN branch stops at "moves" or at the end.
  if (*word != "moves") {
    return ParseError{"unexpected " + quoted(*word) + " where \"moves\" or the end belongs"};
  }
  int ply = 0;
  // A "moves" with nothing after it is accepted and leaves the position as it is.
  for (++word; word != words.end(); ++word) {
    ++ply;
    const Parsed<PlayedMove> move = parse_legal_usi_move(position, *word);
    if (!move.ok()) return ParseError{"move " + std::to_string(ply) + ": " + move.error()};
    // The next move needs this updated position: in "startpos moves 7g7f 3c3d" the second move is
    // legal only because side 2 is to move by then.
    position = after_move(position, move.value());
  }
  return position;
}

}  // namespace m_shougi_ai
