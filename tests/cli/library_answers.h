// What the library itself answers, for comparing the program's output with:
// the move search_root chooses at a depth (the first legal move when it
// answers -9900), as USI text.
#pragma once

#include <string>

#include "game/game_position.h"

namespace m_shougi_ai::testing {

std::string library_move_text(const GamePosition& position, int depth);

// The position a `position` command text describes; fails the test when it
// does not parse.
GamePosition position_from_command(const std::string& text);

}  // namespace m_shougi_ai::testing
