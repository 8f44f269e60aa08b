// The position as USI's `position` command gives it: "startpos" or
// "sfen <four fields>", optionally followed by "moves m1 m2 ...". The moves
// are played as written, each checked against the rules first.
#pragma once

#include <string_view>

#include "game/game_position.h"
#include "notation/parsed.h"

namespace m_shougi_ai {

// Accepts the text with or without the leading word "position", and a bare
// SFEN in place of "sfen <fields>". Any bad field or move fails the whole
// text: no position half-way through its moves comes back. A position the
// rules cannot play on (see position_fault) is refused too.
Parsed<GamePosition> parse_position_command(std::string_view text);

}  // namespace m_shougi_ai
