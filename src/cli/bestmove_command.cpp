/*
 * Runs the bestmove command: reads the options, parses the remaining words as a position, asks the
 * library for a move and prints the answer. Each stage can end the run early, so the search starts
 * only on a position that parsed. The result goes to the output stream, while parse errors and
 * search progress go to the error stream, which keeps the result separate when output is
 * redirected.
 */
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/library_choice.h"
#include "cli/search_plan.h"
#include "cli/search_report.h"
#include "notation/board_diagram.h"
#include "notation/position_command.h"
#include "notation/sfen.h"
#include "notation/usi_move.h"

namespace m_shougi_ai {
namespace {

constexpr const char* kBestmoveHelp =
    R"(usage: shougi-ai bestmove [--depth N] [--move-number N] POSITION

Prints the library's move for POSITION as USI text and as its move code,
then the board after the move.

POSITION is what USI's position command takes, with or without the word
"position": startpos [moves ...], sfen <board> <side> <hands> <number>
[moves ...], or a bare SFEN. For example:
  shougi-ai bestmove startpos moves 7g7f 3c3d

  --depth N        search depth in plies, 1 to 20 (default 4); --depth=N too.
                   A search that takes more than a moment shows each depth
                   it completes on standard error.
  --move-number N  the move number handed to the library (default: the
                   position's own, 1 for startpos plus one per move played).
                   At move number 1 the library answers 2g2f without a
                   search whenever that move is legal; any other number
                   makes it search.
)";

// Shows each completed depth on standard error once the search has taken
// more than a moment; the depths completed before then are shown at that
// point, so a quick answer prints nothing extra.
class ProgressOnStandardError final : public DepthListener {
 public:
  // The clock starts at construction, so the object is made right before the search; anything slow
  // in between would count as search time.
  ProgressOnStandardError(const GamePosition& position, std::ostream& err)
      : position_(position), err_(err), start_(std::chrono::steady_clock::now()) {}

  // With depths completing at 10, 90 and 700 ms, the first two lines are held and all three appear
  // at 700 ms. From then on each call prints its own line at once. Lines still held when the
  // search ends are dropped with the object.
  void depth_completed(int depth, const RootResult& result, std::uint64_t nodes) override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    held_.push_back(depth_report(position_, depth, result, nodes, elapsed));
    if (elapsed < kMoment) return;
    for (const std::string& line : held_) err_ << line << '\n';
    err_ << std::flush;
    held_.clear();
  }

 private:
  static constexpr std::chrono::milliseconds kMoment{500};

  // Both references are kept, not copied, so the position and the stream must outlive this object.
  const GamePosition& position_;
  std::ostream& err_;
  const std::chrono::steady_clock::time_point start_;
  std::vector<std::string> held_;
};

// Without a move the answer reads "resign" and the diagram shows the position as given, since
// there is no move to apply; the move code is printed either way and tells the cases apart.
void print_choice(const GamePosition& position, const LibraryChoice& choice, std::ostream& out) {
  out << "position   " << format_sfen(position) << '\n';
  out << "bestmove   " << (choice.move ? format_usi_move(*choice.move) : "resign") << '\n';
  out << "move code  " << choice.move_code << '\n';
  // The score is optional, and the node count and time are printed only along with it.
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
  CommandLine line =
      read_command_line(arguments, {{"--depth", 1, kMaxSearchDepth}, {"--move-number"}});
  // An error already found while reading the options is kept rather than replaced by this one.
  if (line.error.empty() && line.words.empty()) line.error = "a POSITION is needed";
  if (const auto status = help_or_usage_error(line, kBestmoveHelp, out, err)) return *status;
  const Parsed<GamePosition> parsed = parse_position_command(line.joined_words());
  if (!parsed.ok()) {
    err << "shougi-ai bestmove: " << parsed.error() << '\n';
    return 1;
  }
  GamePosition position = parsed.value();
  // The override is stored in the position itself, so the search and the printed position both use
  // the same number.
  position.move_number = line.number_or("--move-number", position.move_number);
  ProgressOnStandardError progress(position, err);
  const LibraryChoice choice =
      choose_library_move(position, line.number_or("--depth", kDefaultDepth), &progress);
  print_choice(position, choice, out);
  return 0;
}

}  // namespace m_shougi_ai
