#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/library_choice.h"
#include "cli/search_plan.h"
#include "notation/board_diagram.h"
#include "notation/position_command.h"
#include "notation/sfen.h"
#include "notation/usi_move.h"

namespace m_shougi_ai {
namespace {

constexpr const char* kBestmoveHelp = R"(usage: shougi-ai bestmove [--depth N] [--move-number N] POSITION

Prints the library's move for POSITION as USI text and as its move code,
then the board after the move.

POSITION is what USI's position command takes, with or without the word
"position": startpos [moves ...], sfen <board> <side> <hands> <number>
[moves ...], or a bare SFEN. For example:
  shougi-ai bestmove startpos moves 7g7f 3c3d

  --depth N        search depth in plies (default 4)
  --move-number N  the move number handed to the library (default: the
                   position's own, 1 for startpos plus one per move played).
                   At move number 1 the library answers 2g2f without a
                   search whenever that move is legal; any other number
                   makes it search.
)";

void print_choice(const GamePosition& position, const LibraryChoice& choice, std::ostream& out) {
  out << "position   " << format_sfen(position) << '\n';
  out << "bestmove   " << (choice.move ? format_usi_move(*choice.move) : "resign") << '\n';
  out << "move code  " << choice.move_code << '\n';
  if (choice.score) {
    out << "score      " << *choice.score << " (" << choice.nodes << " nodes, "
        << choice.milliseconds << " ms)\n";
  }
  if (!choice.note.empty()) out << "note       " << choice.note << '\n';
  if (!choice.move) {
    out << '\n' << board_diagram(position);
    return;
  }
  const GamePosition after = after_move(position, *choice.move);
  out << "\nboard after " << format_usi_move(*choice.move) << ":\n"
      << board_diagram(after) << "sfen " << format_sfen(after) << '\n';
}

}  // namespace

int run_bestmove_command(const std::vector<std::string>& arguments, std::ostream& out,
                         std::ostream& err) {
  CommandLine line = read_command_line(arguments, {"--depth", "--move-number"}, 1);
  if (line.error.empty() && line.words.empty()) line.error = "a POSITION is needed";
  if (const auto status = help_or_usage_error(line, kBestmoveHelp, out, err)) return *status;
  const Parsed<GamePosition> parsed = parse_position_command(line.joined_words());
  if (!parsed.ok()) {
    err << "shougi-ai bestmove: " << parsed.error() << '\n';
    return 1;
  }
  GamePosition position = parsed.value();
  position.move_number = line.number_or("--move-number", position.move_number);
  const LibraryChoice choice =
      choose_library_move(position, line.number_or("--depth", kDefaultDepth));
  print_choice(position, choice, out);
  return 0;
}

}  // namespace m_shougi_ai
