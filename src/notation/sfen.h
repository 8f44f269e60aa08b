// SFEN, the one-line text of a position: board ranks a..i separated by '/',
// the side to move (b or w), the pieces in hand ("-" when none) and the move
// number, e.g. the start position
//   lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1
#pragma once

#include <string>
#include <string_view>

#include "game/game_position.h"
#include "notation/parsed.h"

namespace m_shougi_ai {

inline constexpr std::string_view kStartSfen =
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

// Reads the four fields separated by white space. Besides the syntax it
// refuses positions no game can reach in this way: more pieces of a kind than
// the set holds (board and both hands together), a second king of one side,
// and pawns, lances or knights standing where they could never move.
Parsed<GamePosition> parse_sfen(std::string_view text);

// Hands in the order R B G S N L P, side 1's before side 2's.
std::string format_sfen(const GamePosition& position);

}  // namespace m_shougi_ai
