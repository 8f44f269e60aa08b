// The text readers on arbitrary text: the SFEN reader, USI move text and the
// `position` command. Whatever they accept prints back to text that reads as
// the same value and prints the same again; what they refuse comes with a
// message. A second line, when there is one, is tried as a move in the
// position the first line gave. The words are also read as the parameters of
// a `go` command, whose search plan must stay within its bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/go_request.h"
#include "cli/search_plan.h"
#include "game/played_move.h"
#include "notation/position_command.h"
#include "notation/sfen.h"
#include "notation/text_fields.h"
#include "notation/usi_move.h"

namespace m_shougi_ai::fuzzing {
namespace {

void require(bool condition, const char* what, std::string_view text) {
  if (condition) return;
  std::fprintf(stderr, "notation fuzzer: %s\ntext: \"%.*s\"\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

template <typename T>
bool accepted(const Parsed<T>& parsed, std::string_view text) {
  require(parsed.ok() || !parsed.error().empty(), "refused without a message", text);
  return parsed.ok();
}

void check_sfen_round_trip(const GamePosition& position, std::string_view text) {
  const std::string printed = format_sfen(position);
  const Parsed<GamePosition> again = parse_sfen(printed);
  require(again.ok(), "printed SFEN is refused", printed);
  require(again.value() == position, "printed SFEN reads as another position", text);
  require(format_sfen(again.value()) == printed, "SFEN prints differently the second time", text);
}

void check_move_round_trip(const PlayedMove& move, std::string_view text) {
  const std::string printed = format_usi_move(move);
  const Parsed<PlayedMove> again = parse_usi_move(printed);
  require(again.ok(), "printed move is refused", printed);
  require(again.value() == move, "printed move reads as another move", text);
  require(format_usi_move(again.value()) == printed, "move prints differently", text);
}

// Whatever the clock says, the plan searches 1 to kMaxSearchDepth plies and
// its limits are neither negative nor out of order.
void check_go_parameters(std::string_view text) {
  const ParsedGo go = parse_go(split_words(text));
  for (int side : {kPlayer1, kPlayer2}) {
    const SearchPlan plan = plan_search(go.request, side, EngineOptions{});
    require(plan.max_depth >= 1 && plan.max_depth <= kMaxSearchDepth, "plan depth out of range",
            text);
    require(plan.hard_limit.has_value() == plan.soft_limit.has_value() &&
                plan.hard_limit.has_value() == plan.first_depth_limit.has_value(),
            "some time limits without the others", text);
    if (!plan.hard_limit) continue;
    require(plan.soft_limit->count() >= 0, "negative soft limit", text);
    require(*plan.soft_limit <= *plan.hard_limit, "soft limit after the hard one", text);
    require(*plan.hard_limit <= *plan.first_depth_limit, "hard limit after the first-depth one",
            text);
  }
}

void check_text(std::string_view text) {
  const Parsed<GamePosition> sfen = parse_sfen(text);
  if (accepted(sfen, text)) check_sfen_round_trip(sfen.value(), text);

  const Parsed<GamePosition> command = parse_position_command(text);
  if (accepted(command, text)) check_sfen_round_trip(command.value(), text);

  const Parsed<PlayedMove> move = parse_usi_move(text);
  if (accepted(move, text)) check_move_round_trip(move.value(), text);

  check_go_parameters(text);
}

// A legal move in the position the first line names.
void check_move_in_position(std::string_view position_text, std::string_view move_text) {
  const Parsed<GamePosition> position = parse_position_command(position_text);
  if (!position.ok()) return;
  const Parsed<PlayedMove> move = parse_legal_usi_move(position.value(), move_text);
  if (!accepted(move, move_text)) return;
  require(fault_of(position.value(), move.value()) == MoveFault::kNone,
          "a move with a fault was read as legal", move_text);
  check_sfen_round_trip(after_move(position.value(), move.value()), move_text);
}

}  // namespace
}  // namespace m_shougi_ai::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  m_shougi_ai::fuzzing::check_text(text);
  const std::size_t line_end = text.find('\n');
  if (line_end != std::string_view::npos) {
    m_shougi_ai::fuzzing::check_move_in_position(text.substr(0, line_end),
                                                 text.substr(line_end + 1));
  }
  return 0;
}
