#include "notation/position_command.h"

#include <string>
#include <vector>

#include "notation/sfen.h"
#include "notation/text_fields.h"
#include "notation/usi_move.h"

namespace m_shougi_ai {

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
    auto sfen_end = word;
    while (sfen_end != words.end() && *sfen_end != "moves") ++sfen_end;
    const Parsed<GamePosition> parsed =
        parse_sfen(join_words(words, word - words.begin(), sfen_end - words.begin()));
    if (!parsed.ok()) return parsed;
    position = parsed.value();
    word = sfen_end;
  }

  if (word == words.end()) return position;
  if (*word != "moves") {
    return ParseError{"unexpected \"" + std::string(*word) + "\" where \"moves\" or the end belongs"};
  }
  int ply = 0;
  for (++word; word != words.end(); ++word) {
    ++ply;
    const Parsed<PlayedMove> move = parse_legal_usi_move(position, *word);
    if (!move.ok()) return ParseError{"move " + std::to_string(ply) + ": " + move.error()};
    position = after_move(position, move.value());
  }
  return position;
}

}  // namespace m_shougi_ai
