/*
 * Gets a move code either from the fixed opening rule or from a full search, then converts it into
 * a move that can be played. The opening path leaves score and nodes at their defaults, which is
 * how print_ply knows to omit them. The clock covers the choice of the code but not its
 * conversion. fill_in_move runs last because it reads move_code and may replace the note.
 */
#include "cli/library_choice.h"

#include <chrono>
#include <vector>

#include "cli/search_report.h"
#include "move_choice/best_move.h"
#include "notation/usi_move.h"

namespace m_shougi_ai {
namespace {

void fill_in_move(const GamePosition& position, LibraryChoice& choice) {
  const std::vector<PlayedMove> legal = engine_legal_moves(position);
  // Tested before the code is looked at, so a position without moves leaves `move` empty whatever
  // the code is.
  if (legal.empty()) {
    choice.note = "no legal move";
    return;
  }
  if (choice.move_code == kNothingBeatBoundCode) {
    choice.move = legal.front();
    choice.note =
        "-9900: no move scored above the search's initial bound; the first legal move "
        "in generation order is played";
    return;
  }
  // A code that cannot be decoded leaves `move` empty, which ends the loop in run_play_command.
  choice.move = engine_move_from_code(position, choice.move_code);
}

}  // namespace

LibraryChoice choose_library_move(const GamePosition& position, int depth,
                                  DepthListener* progress) {
  LibraryChoice choice;
  const auto start = std::chrono::steady_clock::now();
  if (opening_move_applies(position.board.data(), position.side_to_move, position.move_number)) {
    choice.move_code = get_best_move(position.board.data(), position.hand.data(),
                                     position.side_to_move, position.move_number, depth);
    choice.note = "move number 1: get_best_move plays 2g2f without a search when it is legal";
  } else {
    SearchContext context;
    context.depth_listener = progress;
    const RootResult result = search_root(position.board.data(), position.hand.data(),
                                          position.side_to_move, depth, context);
    choice.move_code = result.move_code;
    choice.nodes = context.nodes;
    // Without a legal move there is no search score to show, so the field stays empty.
    if (result.move_code != kNoLegalMoveCode) {
      choice.score = usi_score(result.score, position.side_to_move, depth);
    }
  }
  choice.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
  fill_in_move(position, choice);
  return choice;
}

}  // namespace m_shougi_ai
