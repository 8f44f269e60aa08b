// The fast engine's board: a mailbox padded with wall cells so that steps,
// knight jumps and slides never need a bounds test, and the one-byte cell
// codes it holds.
//
// Cell byte: an owner bit (0x20 player 1, 0x40 player 2) or-ed with the piece
// kind 1..17; 0 is an empty square and 0x60 a wall (both owner bits set, so a
// wall counts as "held by the mover" for every side and is never entered).
#pragma once

#include <array>
#include <cstdint>

#include "position/assertions.h"
#include "position/position.h"

namespace m_shougi_ai::fast_engine {

using CellCode = std::uint8_t;

// A side as the fast engine knows it: its own type, so that a player number
// (1 or 2) or any other int cannot stand in for it. Tables by side are BySide.
enum class Side : std::uint8_t { kFirst = 0, kSecond = 1 };
constexpr Side kFirst = Side::kFirst;    // player 1
constexpr Side kSecond = Side::kSecond;  // player 2
inline constexpr Side kBothSides[] = {kFirst, kSecond};

constexpr int index_of(Side side) { return static_cast<int>(side); }
constexpr Side other(Side side) { return static_cast<Side>(index_of(side) ^ 1); }
constexpr Side side_of_player(int player) { return player == kPlayer1 ? kFirst : kSecond; }
constexpr int player_of(Side side) { return side == kFirst ? kPlayer1 : kPlayer2; }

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
constexpr bool is_piece_of(CellCode cell, Side side) {
  return (cell & kOwnerMask) == owner_bit(side);
}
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

// A square of the padded board, walls included: its own type, so that a
// board square (0..80) or any other int cannot stand in for it. A step is an
// int offset (a direction or a knight's jump); tables by square are ByPadded.
enum class PaddedSquare : std::uint8_t {};
// The origin of a drop; no table has an entry for it.
constexpr PaddedSquare kNoPaddedSquare = static_cast<PaddedSquare>(0xff);

constexpr int index_of(PaddedSquare square) { return static_cast<int>(square); }
constexpr PaddedSquare padded_at(int index) {
  SHOUGI_AI_ASSERT(index >= 0 && index < kPaddedCells);
  return static_cast<PaddedSquare>(index);
}
constexpr PaddedSquare operator+(PaddedSquare square, int step) {
  return padded_at(index_of(square) + step);
}
constexpr PaddedSquare operator-(PaddedSquare square, int step) {
  return padded_at(index_of(square) - step);
}
constexpr PaddedSquare& operator+=(PaddedSquare& square, int step) {
  return square = square + step;
}

// One entry per padded square, looked up by PaddedSquare only.
template <class T>
struct ByPadded {
  T entries[kPaddedCells];

  constexpr T& operator[](PaddedSquare square) { return entries[index_of(square)]; }
  constexpr const T& operator[](PaddedSquare square) const { return entries[index_of(square)]; }
  constexpr T* begin() { return entries; }
  constexpr T* end() { return entries + kPaddedCells; }
  constexpr const T* begin() const { return entries; }
  constexpr const T* end() const { return entries + kPaddedCells; }
  constexpr bool operator==(const ByPadded&) const = default;
};

constexpr PaddedSquare padded_of(int square) {
  return padded_at((row_of(square) + 2) * kPaddedWidth + column_of(square) + 1);
}
inline constexpr std::array<PaddedSquare, kBoardCells> kPaddedSquare = [] {
  std::array<PaddedSquare, kBoardCells> table{};
  for (int square = 0; square < kBoardCells; ++square) table[square] = padded_of(square);
  return table;
}();

constexpr int padded_row(PaddedSquare padded) { return index_of(padded) / kPaddedWidth - 2; }
constexpr int padded_column(PaddedSquare padded) { return index_of(padded) % kPaddedWidth - 1; }
constexpr bool is_inside(PaddedSquare padded) {
  return padded_row(padded) >= 0 && padded_row(padded) < kBoardWidth &&
         padded_column(padded) >= 0 && padded_column(padded) < kBoardWidth;
}
// The board square (0..80) of a padded square inside the walls, looked up
// rather than divided out: the move generator asks for it with every move.
inline constexpr ByPadded<std::uint8_t> kBoardSquareOf = [] {
  ByPadded<std::uint8_t> table{};
  for (int square = 0; square < kBoardCells; ++square)
    table[padded_of(square)] = static_cast<std::uint8_t>(square);
  return table;
}();
constexpr int square_of(PaddedSquare padded) {
  SHOUGI_AI_ASSERT(is_inside(padded));
  return kBoardSquareOf[padded];
}

// The eight directions, clockwise from player 1's forward; direction i and
// i + 4 are opposite, so turning a side-1 pattern by four gives player 2's.
constexpr int kDirectionCount = 8;
constexpr int kDirections[kDirectionCount] = {-10, -9, 1, 11, 10, 9, -1, -11};
constexpr int kNorth = 0, kNorthEast = 1, kEast = 2, kSouthEast = 3, kSouth = 4, kSouthWest = 5,
              kWest = 6, kNorthWest = 7;
constexpr int opposite_direction(int direction) { return (direction + 4) & 7; }

// The direction from one square to another on a common row, column or
// diagonal, or -1; and the number of king steps between two squares.
inline constexpr ByPadded<ByPadded<std::int8_t>> kLineDirection = [] {
  ByPadded<ByPadded<std::int8_t>> table{};
  for (auto& row : table) {
    for (std::int8_t& direction : row) direction = -1;
  }
  for (int square = 0; square < kBoardCells; ++square) {
    const PaddedSquare from = padded_of(square);
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      for (PaddedSquare to = from + kDirections[direction]; is_inside(to);
           to += kDirections[direction]) {
        table[from][to] = static_cast<std::int8_t>(direction);
      }
    }
  }
  return table;
}();

constexpr int king_distance(PaddedSquare a, PaddedSquare b) {
  const int rows =
      padded_row(a) > padded_row(b) ? padded_row(a) - padded_row(b) : padded_row(b) - padded_row(a);
  const int columns = padded_column(a) > padded_column(b) ? padded_column(a) - padded_column(b)
                                                          : padded_column(b) - padded_column(a);
  return rows > columns ? rows : columns;
}

// A knight of `side` on p jumps to p + kKnightJumps[side][0 or 1].
inline constexpr BySide<std::array<int, 2>> kKnightJumps = {{{{-21, -19}}, {{19, 21}}}};

}  // namespace m_shougi_ai::fast_engine
