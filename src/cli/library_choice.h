// The move the library chooses for a position, as the `bestmove` and `play`
// commands report it: get_best_move's rules (including its fixed first move
// of a game at move number 1), with the search's score and effort when a
// search ran.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/played_move.h"
#include "search_common/search_context.h"

namespace m_shougi_ai {

struct LibraryChoice {
  std::int32_t move_code = 0;        // what get_best_move answers
  std::optional<PlayedMove> move;    // the move to play; nothing without a legal move
  std::string note;                  // how the move came about, when not by a plain search
  std::optional<std::string> score;  // USI score field of the search
  std::uint64_t nodes = 0;
  long long milliseconds = 0;
};

// `progress`, when given, hears of each depth the search completes.
LibraryChoice choose_library_move(const GamePosition& position, int depth,
                                  DepthListener* progress = nullptr);

}  // namespace m_shougi_ai
