// A position drawn as text for people: files 9..1 across, ranks a..i down,
// side 1's pieces in upper case, side 2's in lower case, '+' before a
// promoted piece, side 2's hand above the board and side 1's below.
#pragma once

#include <string>

#include "game/game_position.h"

namespace m_shougi_ai {

std::string board_diagram(const GamePosition& position);

}  // namespace m_shougi_ai
