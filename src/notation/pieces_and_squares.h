// The names that notation gives to squares and pieces: square 7g is file 7,
// rank g (column 9 - file, row g - a); pieces are written with the letters
// K R B G S N L P, upper case for side 1 ("b") and lower case for side 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "position/position.h"
#include "position/sfen_writer.h"

namespace m_shougi_ai {

std::string square_name(int square);

// The square a file digit and a rank letter name, if they name one.
std::optional<int> square_named(char file, char rank);

// The upper-case letter of an unpromoted kind 1..8.
char piece_letter(std::int64_t kind);
// The same letter as `player` writes it: upper case for side 1, lower for side 2.
char piece_letter(std::int64_t kind, int player);

// The order in which hands are written: rook first, pawn last.
inline constexpr std::string_view kHandOrder = kSfenHandOrder;

// The unpromoted kind an upper-case letter names.
std::optional<int> kind_of_letter(char upper_case_letter);

// "pawn", "promoted silver", "horse" ... for any kind 1..17; "piece" otherwise.
std::string_view piece_name(std::int64_t kind);

char side_letter(int player);

}  // namespace m_shougi_ai
