// The text readers on arbitrary text: the SFEN reader, USI move text and the
// `position` command. Whatever they accept prints back to text that reads as
// the same value and prints the same again; what they refuse comes with a
// message. A second line, when there is one, is tried as a move in the
// position the first line gave.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/played_move.h"
#include "notation/position_command.h"
#include "notation/sfen.h"
#include "notation/usi_move.h"

namespace m_shougi_ai::fuzzing {
namespace {

void require(bool condition, const char* what, std::string_view text) {
  if (condition) return;
  std::fprintf(stderr, "notation fuzzer: %s\ntext: \"%.*s\"\n", what,
               static_cast<int>(text.size()), text.data());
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

void check_text(std::string_view text) {
  const Parsed<GamePosition> sfen = parse_sfen(text);
  if (accepted(sfen, text)) check_sfen_round_trip(sfen.value(), text);

  const Parsed<GamePosition> command = parse_position_command(text);
  if (accepted(command, text)) check_sfen_round_trip(command.value(), text);

  const Parsed<PlayedMove> move = parse_usi_move(text);
  if (accepted(move, text)) check_move_round_trip(move.value(), text);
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
