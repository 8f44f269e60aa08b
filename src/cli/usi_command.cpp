/*
 * Runs the `usi` command: it turns away stray arguments, answers a request for help, and otherwise
 * hands the streams to run_usi, whose result becomes the exit status. The argument checks come
 * first, so a bad command line returns before any engine input is read. `err` serves those checks
 * only; the session gets just `in` and `out`.
 */
#include <csignal>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/usi_session.h"

namespace m_shougi_ai {
namespace {

// Plain text, so its numbers don't follow the code: introduce() builds the ones it announces from
// constants, while a changed default or limit must also be edited here by hand.
constexpr const char* kUsiHelp = R"(usage: shougi-ai usi
       shougi-ai            (no command: the same, as GUIs start engines)

Speaks USI on standard input and output: usi, isready, setoption,
usinewgame, position startpos|sfen ... [moves ...], go, stop, ponderhit,
gameover, quit.

go accepts depth N (1 to 20), btime/wtime/binc/winc, byoyomi, movetime (all
in ms), infinite (search until stop) and ponder; go mate answers
"checkmate notimplemented". Each go is one search that deepens a depth at a
time and reports each completed depth. Under a clock it goes by two past
depth 4 (6, 8, ...) and answers with the deepest depth completed within
the time, keeping a margin of a third of the time, at most TimeMargin ms;
depth 1 is always finished when the time allows it. A plain go searches
Depth plies.

Every command is answered during a search: a second go is reported and
ignored, stop answers at once, gameover ends the search without an answer,
quit and the end of the input end the program.

Options:
  Depth       (spin, default 4)    depth of a go without limits
  USI_Hash    (spin, default 64)   MiB of the search's table, kept across a game
  TimeMargin  (spin, default 200)  the most ms kept unused below the clock
  Threads     (spin, default: the cores, at most 16)  threads that search together
Other options (USI_Ponder, ...) are accepted and ignored.

Moves from the GUI are played as written (a promotion only with '+') and
checked against the rules; a bad command, or a position the rules cannot
play on, gets "info string error: ..." and leaves the position as it was.
)";

}  // namespace

int run_usi_command(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  CommandLine line = read_command_line(arguments, {});
  // `usi` takes no further words. An error already found while reading the arguments is kept;
  // otherwise `usi foo bar` gives "unexpected foo".
  if (line.error.empty() && !line.words.empty()) line.error = "unexpected " + line.words.front();
  if (const auto status = help_or_usage_error(line, kUsiHelp, out, err)) return *status;
  // A GUI that vanished took our output with it: answers then go nowhere
  // instead of ending the program part-way through stopping its search.
  std::signal(SIGPIPE, SIG_IGN);
  return run_usi(in, out);
}

}  // namespace m_shougi_ai
