/*
 * Plays the library against itself, printing a line for each ply and then the result, the board
 * and its SFEN. Each round chooses a move for the current position, prints it and replaces the
 * position with the one after it. The loop ends at the ply limit or when no move is offered. The
 * result is then worked out from the final position, not from the reason the loop ended.
 */
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/library_choice.h"
#include "move_choice/best_move.h"
#include "notation/board_diagram.h"
#include "notation/pieces_and_squares.h"
#include "notation/sfen.h"
#include "notation/usi_move.h"
#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

// The limits and defaults are written out as plain text, so a change to kMaxSearchDepth,
// kDefaultPlayDepth or kDefaultPlayPlies must be repeated here.
constexpr const char* kPlayHelp = R"(usage: shougi-ai play [--depth N] [--plies N]

Lets the library play both sides from the start position, printing each
move, and the final board. The game ends at checkmate, when the side to
move has no legal move, or after N plies.

  --depth N  search depth in plies, 1 to 20 (default 3, a quick game)
  --plies N  the most plies to play (default 40)
)";

// Dereferences choice.move, so the caller must have checked that it is set. The padding
// right-aligns move numbers to three columns: two spaces before 7, one before 42, none before 100.
void print_ply(const GamePosition& position, const LibraryChoice& choice, std::ostream& out) {
  out << (position.move_number < 10    ? "  "
          : position.move_number < 100 ? " "
                                       : "")
      << position.move_number << "  " << side_letter(position.side_to_move) << "  "
      << format_usi_move(*choice.move) << "  code " << choice.move_code;
  if (choice.score) {
    out << "  score " << *choice.score << "  " << choice.nodes << " nodes  " << choice.milliseconds
        << " ms";
  }
  if (!choice.note.empty()) out << "  (" << choice.note << ")";
  out << '\n';
}

std::string how_the_game_ended(const GamePosition& position, int plies_played) {
  const int winner =
      check_win_status(position.board.data(), position.side_to_move, position.hand.data());
  // The win check goes first, since a mated side could otherwise be reported as merely having no
  // legal move.
  if (winner != 0) return std::string("checkmate: ") + side_letter(winner) + " wins";
  if (engine_legal_moves(position).empty()) {
    return std::string("no legal move for ") + side_letter(position.side_to_move);
  }
  return "stopped after " + std::to_string(plies_played) + " plies";
}

}  // namespace

int run_play_command(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err) {
  CommandLine line = read_command_line(arguments, {{"--depth", 1, kMaxSearchDepth}, {"--plies"}});
  // An option error found earlier is kept in preference to this one. Setting it before
  // help_or_usage_error makes a stray word end the command with the usage text.
  if (line.error.empty() && !line.words.empty()) line.error = "unexpected " + line.words.front();
  if (const auto status = help_or_usage_error(line, kPlayHelp, out, err)) return *status;
  const int depth = line.number_or("--depth", kDefaultPlayDepth);
  const int plies = line.number_or("--plies", kDefaultPlayPlies);

  GamePosition position = start_position();
  int played = 0;
  for (; played < plies; ++played) {
    const LibraryChoice choice = choose_library_move(position, depth);
    // Leaving here skips the increment, so `played` counts the moves actually made.
    if (!choice.move) break;
    print_ply(position, choice, out);
    position = after_move(position, *choice.move);
  }
  // A mate given on the last allowed ply is still reported as checkmate, even though the ply limit
  // ended the loop.
  const std::string ending = how_the_game_ended(position, played);
  out << ending << "\n\n" << board_diagram(position) << "sfen " << format_sfen(position) << '\n';
  return 0;
}

}  // namespace m_shougi_ai
