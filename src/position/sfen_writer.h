// A position as SFEN text, written into a fixed buffer: for the notation
// layer and for the engine's own failure reports, which may allocate
// nothing. Reading SFEN is the notation layer's business.
#pragma once

#include <array>
#include <string_view>

#include "position/position.h"

namespace m_shougi_ai {

// The SFEN letters of the kinds pawn to king, in kind order; upper case for
// player 1, lower case for player 2. Promoted pieces are their base letter
// after a '+'.
inline constexpr std::string_view kSfenPieceLetters = "PLNSGBRK";
// The order of the kinds in an SFEN hands field.
inline constexpr std::string_view kSfenHandOrder = "RBGSNLP";

// Room for any position: 81 squares of two characters and 8 slashes, 14 hand
// counts of up to ten digits and a letter, the side, a move number, spaces.
constexpr int kSfenCapacity = 400;
using SfenText = std::array<char, kSfenCapacity>;  // ends with '\0'

// The SFEN of the board, the hands (counts below 1 are left out), the
// player to move and the move number. A cell that holds no piece code is
// written as '?'.
SfenText write_sfen(const Cell* board, const Cell* hand, int player, int move_number);

}  // namespace m_shougi_ai
