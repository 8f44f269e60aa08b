/*
 * Computes expected answers in the test process by calling the search directly, bypassing the
 * program under test. Special result codes become text before any decoding is tried, since they
 * stand for no move.
 */
#include "cli/library_answers.h"

#include <gtest/gtest.h>

#include "game/played_move.h"
#include "move_choice/best_move.h"
#include "notation/position_command.h"
#include "notation/usi_move.h"

namespace m_shougi_ai::testing {

std::string library_move_text(const GamePosition& position, int depth) {
  SearchContext context;
  const RootResult result = search_root(position.board.data(), position.hand.data(),
                                        position.side_to_move, depth, context);
  if (result.move_code == kNoLegalMoveCode) return "resign";
  if (result.move_code == kNothingBeatBoundCode) {
    return format_usi_move(engine_legal_moves(position).front());
  }
  const auto move = engine_move_from_code(position, result.move_code);
  return move ? format_usi_move(*move) : "undecodable " + std::to_string(result.move_code);
}

GamePosition position_from_command(const std::string& text) {
  // A parse failure is recorded without ending the test, so a default position is returned to let
  // the caller carry on.
  const Parsed<GamePosition> parsed = parse_position_command(text);
  EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error();
  return parsed.ok() ? parsed.value() : GamePosition{};
}

}  // namespace m_shougi_ai::testing
