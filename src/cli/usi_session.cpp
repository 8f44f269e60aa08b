/*
 * Splits each input line into words, picks a handler by the first one and answers through write(),
 * which the search thread shares. go() hands the position, a plan and the table to a SearchWorker
 * held in search_. A null search_ means there is no worker; a non-null one may still be running,
 * or may have answered and only need joining. The table is resized or cleared only after that
 * worker is gone. run_usi feeds in lines until handle() returns false or the input ends.
 */
#include "cli/usi_session.h"

#include <bit>

#include "notation/position_command.h"
#include "notation/text_fields.h"

namespace m_shougi_ai {
namespace {

constexpr std::string_view kEngineName = "shougi-ai 0.1";
constexpr std::string_view kAuthor = "the shougi-ai developers";
constexpr int kMaxTimeMarginMs = 10000;

}  // namespace

// The worker's callback captures `this` and writes through out_ and output_mutex_, so the worker
// has to end while those members still exist.
UsiSession::~UsiSession() { stop_search(); }

void UsiSession::write(const std::string& line) {
  // One lock covers the whole line, so a reply and a line from the search can't mix. The flush
  // matters because a GUI reading a pipe would otherwise wait for text still in the buffer.
  std::lock_guard lock(output_mutex_);
  out_ << line << '\n' << std::flush;
}

bool UsiSession::handle(std::string_view line) {
  const std::vector<std::string_view> words = split_words(line);
  if (words.empty()) return true;
  const std::string_view command = words.front();
  if (command == "usi") {
    introduce();
  } else if (command == "isready") {
    size_table();
    write("readyok");
  } else if (command == "setoption") {
    set_option(words);
  } else if (command == "usinewgame") {
    // The search has to be gone before the table it works in is cleared.
    end_game();
    table_.clear();
    position_ = start_position();
  } else if (command == "position") {
    set_position(line);
  } else if (command == "go") {
    go(words);
  } else if (command == "stop") {
    stop_search();
  } else if (command == "gameover") {
    end_game();
  } else if (command == "ponderhit") {
    if (search_) search_->ponderhit();
  } else if (command == "quit") {
    stop_search();
    return false;
  } else {
    write("info string unknown command " + quoted(command));
  }
  return true;
}

void UsiSession::introduce() {
  write("id name " + std::string(kEngineName));
  write("id author " + std::string(kAuthor));
  // Defaults come from a fresh EngineOptions, not options_, so a second `usi` after a setoption
  // still announces the same ones.
  write("option name Depth type spin default " + std::to_string(EngineOptions{}.depth) +
        " min 1 max " + std::to_string(kMaxSearchDepth));
  write("option name USI_Hash type spin default " + std::to_string(GameTable::kDefaultMebibytes) +
        " min " + std::to_string(GameTable::kMinMebibytes) + " max " +
        std::to_string(GameTable::kMaxMebibytes));
  write("option name TimeMargin type spin default " +
        std::to_string(EngineOptions{}.time_margin.count()) + " min 0 max " +
        std::to_string(kMaxTimeMarginMs));
  write("option name Threads type spin default " + std::to_string(default_threads()) +
        " min 1 max " + std::to_string(kMaxThreads));
  write("usiok");
}

// setoption name <id> [value <x>]; options this engine does not have (GUIs
// send USI_Ponder to every engine) are ignored quietly. USI_Hash takes
// effect at the next isready or go.
void UsiSession::set_option(const std::vector<std::string_view>& words) {
  if (words.size() < 3 || words[1] != "name") {
    write("info string error: expected setoption name <id> [value <x>]");
    return;
  }
  // A name may span several words, so it runs up to `value`: in `setoption name USI_Hash value
  // 100`, value_at is 3, the name is word 2 and the value starts at word 4.
  std::size_t value_at = 2;
  while (value_at < words.size() && words[value_at] != "value") ++value_at;
  const std::string name = join_words(words, 2, value_at);
  const std::string value = join_words(words, value_at + 1, words.size());
  int number = 0;
  // apply runs only once the number has parsed and lies in range, so a rejected value leaves the
  // setting as it was.
  const auto set_number = [&](int min, int max, auto apply) {
    if (!parse_whole_number(value, number) || number < min || number > max) {
      write("info string error: " + name + " takes a whole number from " + std::to_string(min) +
            " to " + std::to_string(max) + ", not " + quoted(value));
      return;
    }
    apply(number);
  };
  if (name == "Depth") {
    set_number(1, kMaxSearchDepth, [&](int depth) { options_.depth = depth; });
  } else if (name == "USI_Hash") {
    set_number(GameTable::kMinMebibytes, GameTable::kMaxMebibytes,
               [&](int mebibytes) { table_mebibytes_ = mebibytes; });
  } else if (name == "TimeMargin") {
    set_number(0, kMaxTimeMarginMs, [&](int ms) { options_.time_margin = Milliseconds(ms); });
  } else if (name == "Threads") {
    set_number(1, kMaxThreads, [&](int threads) { options_.threads = threads; });
  }
}

void UsiSession::set_position(std::string_view command_line) {
  const Parsed<GamePosition> parsed = parse_position_command(command_line);
  if (!parsed.ok()) {
    write("info string error: " + parsed.error() + " (position unchanged)");
    return;
  }
  position_ = parsed.value();
}

void UsiSession::go(const std::vector<std::string_view>& words) {
  // Taken before anything else, so joining the old thread and sizing the table count as time used
  // by this move.
  const SearchClock::time_point start = SearchClock::now();
  if (search_ && search_->searching()) {
    // The running search answers its own `go`; waiting here would leave
    // isready, stop and quit unanswered.
    write(
        "info string error: go ignored: the search of the previous go is still running "
        "(stop it first)");
    return;
  }
  search_.reset();  // it has answered: this only joins its thread
  size_table();
  const ParsedGo parsed = parse_go({words.begin() + 1, words.end()});
  // Complaints don't cancel the go: the search still starts from what could be parsed.
  for (const std::string& complaint : parsed.complaints) write("info string error: " + complaint);
  if (parsed.request.mate) {
    write("checkmate notimplemented");
    return;
  }
  const SearchPlan plan = plan_search(parsed.request, position_.side_to_move, options_);
  search_ = std::make_unique<SearchWorker>(
      position_, plan, start, [this](const std::string& line) { write(line); }, table_.table());
}

void UsiSession::stop_search() { search_.reset(); }

void UsiSession::size_table() {
  if (search_ && search_->searching()) return;  // it uses the table: the next go sizes it
  search_.reset();                              // it has answered: this only joins its thread
  // Compared with the rounded size, not the requested one: after USI_Hash 100 the table has 64
  // MiB, and comparing with 100 would allocate it anew at every isready and go.
  const int used = static_cast<int>(std::bit_floor(static_cast<unsigned>(table_mebibytes_)));
  if (table_.allocated() && table_.mebibytes() == used) return;
  if (!table_.resize(table_mebibytes_)) {
    // Kept for the message, because the setting is overwritten below with the size really held;
    // that way the next isready or go doesn't try the refused size again.
    const int refused = table_mebibytes_;
    table_.table();  // the table as it was, or the first one the memory allows
    table_mebibytes_ = table_.mebibytes();
    write("info string error: USI_Hash " + std::to_string(refused) +
          ": the memory for the table cannot be had; it stays at " +
          std::to_string(table_.mebibytes()) + " MiB");
    return;
  }
  // Reached only after a resize, so the rounding is reported once per change: 100 gives a note
  // about 64, while 128 gives none.
  if (used != table_mebibytes_) {
    write("info string USI_Hash " + std::to_string(table_mebibytes_) + ": a table of " +
          std::to_string(used) + " MiB (a power of two)");
  }
}

void UsiSession::end_game() {
  // Silencing has to come before the reset, since ending a running worker by reset alone makes it
  // answer, as `stop` does.
  if (search_) search_->silence();
  search_.reset();
}

int run_usi(std::istream& in, std::ostream& out) {
  UsiSession session(out);
  std::string line;
  while (std::getline(in, line)) {
    if (!session.handle(line)) return 0;
  }
  return 0;  // the session stops a running search, which answers
}

}  // namespace m_shougi_ai
