// The fast engine's board: a mailbox padded with wall cells so that steps,
// knight jumps and slides never need a bounds test, and the one-byte cell
// codes it holds.
//
// Cell byte: an owner bit (0x20 side 1, 0x40 side 2) or-ed with the piece
// kind 1..17; 0 is an empty square and 0x60 a wall (both owner bits set, so a
// wall counts as "held by the mover" for every side and is never entered).
#pragma once

#include <array>
#include <cstdint>

#include "position/position.h"

namespace m_shougi_ai::fast_engine {

using CellCode = std::uint8_t;

// A side as the fast engine knows it: its own type, so that a player number
// (1 or 2) or any other int cannot stand in for it. Tables by side are BySide.
enum class Side : std::uint8_t { kFirst = 0, kSecond = 1 };
constexpr Side kFirst = Side::kFirst;    // side 1
constexpr Side kSecond = Side::kSecond;  // side 2
inline constexpr Side kBothSides[] = {kFirst, kSecond};

constexpr int index_of(Side side) { return static_cast<int>(side); }
constexpr Side other(Side side) { return static_cast<Side>(index_of(side) ^ 1); }
constexpr Side side_of_player(int player) { return player == kSide1 ? kFirst : kSecond; }
constexpr int player_of(Side side) { return side == kFirst ? kSide1 : kSide2; }

// One entry per side, looked up by Side only.
template <class T>
struct BySide {
  T entries[2];

  constexpr T& operator[](Side side) { return entries[index_of(side)]; }
  constexpr const T& operator[](Side side) const { return entries[index_of(side)]; }
  constexpr T* begin() { return entries; }
  constexpr T* end() { return entries + 2; }
  constexpr const T* begin() const { return entries; }
  constexpr const T* end() const { return entries + 2; }
  constexpr bool operator==(const BySide&) const = default;
};

constexpr CellCode kEmptyCell = 0;
constexpr CellCode kKindMask = 0x1f;
constexpr CellCode kOwnerMask = 0x60;
constexpr CellCode kWall = 0x60;
constexpr int kCellCodeCount = 0x80;  // tables indexed by cell code have this many entries
constexpr CellCode owner_bit(Side side) { return side == kFirst ? 0x20 : 0x40; }
constexpr CellCode piece_cell(Side side, int kind) { return owner_bit(side) | kind; }
constexpr int kind_of(CellCode cell) { return cell & kKindMask; }
constexpr bool is_piece_of(CellCode cell, Side side) { return (cell & kOwnerMask) == owner_bit(side); }
// The side of a piece (the cell must hold one).
constexpr Side owner_of(CellCode cell) { return is_piece_of(cell, kFirst) ? kFirst : kSecond; }
// Empty or an opposing piece: a square `side` may move onto.
constexpr bool can_enter(CellCode cell, Side side) { return (cell & owner_bit(side)) == 0; }

// Nine columns plus one wall column per row (the wall on the right of a row
// is the wall on the left of the next); two wall rows above and below so a
// knight's jump off the board lands on a wall.
constexpr int kPaddedWidth = 10;
// Rows -2..10 of ten cells are 0..129; a knight's jump from the last square
// lands on 130, and one cell is spare.
constexpr int kPaddedCells = 132;

constexpr int padded_of(int square) {
  return (row_of(square) + 2) * kPaddedWidth + column_of(square) + 1;
}
inline constexpr std::array<std::uint8_t, kBoardCells> kPaddedSquare = [] {
  std::array<std::uint8_t, kBoardCells> table{};
  for (int square = 0; square < kBoardCells; ++square) {
    table[square] = static_cast<std::uint8_t>(padded_of(square));
  }
  return table;
}();

constexpr int square_of(int padded) {
  return (padded / kPaddedWidth - 2) * kBoardWidth + padded % kPaddedWidth - 1;
}
constexpr int padded_row(int padded) { return padded / kPaddedWidth - 2; }
constexpr int padded_column(int padded) { return padded % kPaddedWidth - 1; }

// The eight directions, clockwise from side 1's forward; direction i and
// i + 4 are opposite, so turning a side-1 pattern by four gives side 2's.
constexpr int kDirectionCount = 8;
constexpr int kDirections[kDirectionCount] = {-10, -9, 1, 11, 10, 9, -1, -11};
constexpr int kNorth = 0, kNorthEast = 1, kEast = 2, kSouthEast = 3, kSouth = 4,
              kSouthWest = 5, kWest = 6, kNorthWest = 7;
constexpr int opposite_direction(int direction) { return (direction + 4) & 7; }

// The direction from one square to another on a common row, column or
// diagonal, or -1; and the number of king steps between two squares.
inline constexpr std::array<std::array<std::int8_t, kPaddedCells>, kPaddedCells> kLineDirection = [] {
  std::array<std::array<std::int8_t, kPaddedCells>, kPaddedCells> table{};
  for (auto& row : table) row.fill(-1);
  for (int square = 0; square < kBoardCells; ++square) {
    const int from = padded_of(square);
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      int to = from + kDirections[direction];
      for (; padded_row(to) >= 0 && padded_row(to) <= 8 && padded_column(to) >= 0 && padded_column(to) <= 8;
           to += kDirections[direction]) {
        table[from][to] = static_cast<std::int8_t>(direction);
      }
    }
  }
  return table;
}();

constexpr int king_distance(int a, int b) {
  const int rows = padded_row(a) > padded_row(b) ? padded_row(a) - padded_row(b) : padded_row(b) - padded_row(a);
  const int columns = padded_column(a) > padded_column(b) ? padded_column(a) - padded_column(b)
                                                          : padded_column(b) - padded_column(a);
  return rows > columns ? rows : columns;
}

// A knight of `side` on p jumps to p + kKnightJumps[side][0 or 1].
inline constexpr BySide<std::array<int, 2>> kKnightJumps = {{{{-21, -19}}, {{19, 21}}}};

}  // namespace m_shougi_ai::fast_engine
