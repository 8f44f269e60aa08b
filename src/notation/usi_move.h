// Move text as engines and GUIs exchange it: a board move is the origin and
// destination squares with '+' when the piece promotes ("7g7f", "8h2b+"); a
// drop is an upper-case piece letter, '*' and the square ("P*5e").
#pragma once

#include <string>
#include <string_view>

#include "game/played_move.h"
#include "notation/parsed.h"

namespace m_shougi_ai {

// Reads the text alone; whether the move can be played is the position's
// business (see describe_fault).
Parsed<PlayedMove> parse_usi_move(std::string_view text);

std::string format_usi_move(const PlayedMove& move);

// Why `move` cannot be played in `position`, in words: "the pawn on 7g
// cannot move to 7e".
std::string describe_fault(const GamePosition& position, const PlayedMove& move, MoveFault fault);

// The move's text when it is legal in `position`, otherwise the reason.
Parsed<PlayedMove> parse_legal_usi_move(const GamePosition& position, std::string_view text);

}  // namespace m_shougi_ai
