#include <csignal>

#include "cli/commands.h"
#include "cli/command_line.h"
#include "cli/usi_session.h"

namespace m_shougi_ai {
namespace {

constexpr const char* kUsiHelp = R"(usage: shougi-ai usi
       shougi-ai            (no command: the same, as GUIs start engines)

Speaks USI on standard input and output: usi, isready, setoption,
usinewgame, position startpos|sfen ... [moves ...], go, stop, ponderhit,
gameover, quit.

go accepts depth N, btime/wtime/binc/winc, byoyomi, movetime (all in ms),
infinite (search until stop) and ponder; go mate answers
"checkmate notimplemented". Under a clock the search deepens one depth at a
time and answers with the deepest depth completed within the time, keeping
TimeMargin ms in hand; a plain go searches Depth plies.

Options:
  Depth       (spin, default 4)    depth of a go without limits
  TimeMargin  (spin, default 200)  ms kept unused below the time on the clock
Other options (USI_Hash, USI_Ponder, ...) are accepted and ignored.

Moves from the GUI are played as written (a promotion only with '+') and
checked against the rules; a bad command gets "info string error: ..." and
leaves the position as it was.
)";

}  // namespace

int run_usi_command(const std::vector<std::string>& arguments, std::istream& in,
                    std::ostream& out, std::ostream& err) {
  CommandLine line = read_command_line(arguments, {});
  if (line.error.empty() && !line.words.empty()) line.error = "unexpected " + line.words.front();
  if (const auto status = help_or_usage_error(line, kUsiHelp, out, err)) return *status;
  // A GUI that vanished took our output with it: answers then go nowhere
  // instead of ending the program part-way through stopping its search.
  std::signal(SIGPIPE, SIG_IGN);
  return run_usi(in, out);
}

}  // namespace m_shougi_ai
