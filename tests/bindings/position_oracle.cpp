// Answers for the tests of the language bindings, from the project's own SFEN
// reader and writer and its move generator. Reads one SFEN per input line and
// writes, for each:
//   error <message>                     when the reader refuses the text, or
//   sfen <the position written back>
//   board <81 cells>
//   hand <16 slots>
//   moves <legal moves in generation order, as USI text>
//   after <SFEN after the first move>   one line per legal move, in order
// A line "SFEN | MOVE" is answered instead with "legal", or "refused
// <message>" when the move text, read as a GUI sends it (the player chooses
// whether to promote), cannot be played. Every answer ends with a line "end".
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/played_move.h"
#include "notation/sfen.h"
#include "notation/usi_move.h"

namespace {

using m_shougi_ai::GamePosition;

template <typename Cells>
void print_cells(const char* label, const Cells& cells) {
  std::cout << label;
  for (const auto cell : cells) std::cout << ' ' << cell;
  std::cout << '\n';
}

void describe(const GamePosition& position) {
  std::cout << "sfen " << m_shougi_ai::format_sfen(position) << '\n';
  print_cells("board", position.board);
  print_cells("hand", position.hand);
  const std::vector<m_shougi_ai::PlayedMove> moves = m_shougi_ai::engine_legal_moves(position);
  std::cout << "moves";
  for (const auto& move : moves) std::cout << ' ' << m_shougi_ai::format_usi_move(move);
  std::cout << '\n';
  for (const auto& move : moves) {
    std::cout << "after " << m_shougi_ai::format_sfen(m_shougi_ai::after_move(position, move))
              << '\n';
  }
}

void judge_move(const GamePosition& position, std::string_view text) {
  const auto move = m_shougi_ai::parse_legal_usi_move(position, text);
  if (move.ok())
    std::cout << "legal\n";
  else
    std::cout << "refused " << move.error() << '\n';
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t bar = line.find(" | ");
    const auto parsed = m_shougi_ai::parse_sfen(line.substr(0, bar));
    if (!parsed.ok())
      std::cout << "error " << parsed.error() << '\n';
    else if (bar != std::string::npos)
      judge_move(parsed.value(), std::string_view(line).substr(bar + 3));
    else
      describe(parsed.value());
    std::cout << "end" << std::endl;
  }
  return 0;
}
