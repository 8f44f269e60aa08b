// Which squares of each row, column and diagonal are occupied, one 16-bit
// mask per line, so that the first piece along a line from a square is one
// bit scan away instead of a walk (plain 32-bit operations: the engine also
// runs on 32-bit targets). Each mask also holds two bits that never change,
// one for the wall past either end of the line, so that a scan always finds
// a square and needs no test for an empty stretch.
#pragma once

#include <array>
#include <cstdint>

#include "fast_engine/board/board_geometry.h"

namespace m_shougi_ai::fast_engine {

// Lines are numbered rows first, then columns, then the rising diagonals
// (row + column the same along one), then the falling ones (row - column the
// same).
constexpr int kDiagonalsPerSlant = 2 * kBoardWidth - 1;
constexpr int kFirstRowLine = 0;
constexpr int kFirstColumnLine = kFirstRowLine + kBoardWidth;
constexpr int kFirstRisingLine = kFirstColumnLine + kBoardWidth;
constexpr int kFirstFallingLine = kFirstRisingLine + kDiagonalsPerSlant;
constexpr int kLineCount = kFirstFallingLine + kDiagonalsPerSlant;
using LineMasks = std::uint16_t[kLineCount];

namespace line_detail {

enum LineKind { kRowLine = 0, kColumnLine = 1, kRisingLine = 2, kFallingLine = 3 };

// For each direction: the kind of line it runs along, and whether it runs
// toward higher positions on the line (positions count columns, or rows on a column).
constexpr int kLineKindOf[kDirectionCount] = {kColumnLine, kRisingLine, kRowLine, kFallingLine,
                                              kColumnLine, kRisingLine, kRowLine, kFallingLine};
constexpr bool kRunsUp[kDirectionCount] = {false, true, true, true, true, false, false, false};

// A square's line of each kind and its position on it, side by side so that
// a scan from the square reads them from one place. The position is the
// column (the row on a column) plus one: positions 0 and 10 stay free for
// the walls past the edges.
struct LineSpots {
  std::uint8_t line[4];
  std::uint8_t position[4];
};

struct Tables {
  ByPadded<LineSpots> spots{};
  std::array<std::array<PaddedSquare, 16>, kLineCount> square{};  // padded square at a position
  std::array<std::uint16_t, kLineCount> walls{};  // the bits of the walls past the ends
};

constexpr Tables make_tables() {
  Tables tables;
  for (int square = 0; square < kBoardCells; ++square) {
    const int row = row_of(square);
    const int column = column_of(square);
    const PaddedSquare padded = padded_of(square);
    const int lines[4] = {kFirstRowLine + row, kFirstColumnLine + column,
                          kFirstRisingLine + row + column,
                          kFirstFallingLine + row - column + kBoardWidth - 1};
    const int positions[4] = {column + 1, row + 1, column + 1, column + 1};
    for (int kind = 0; kind < 4; ++kind) {
      tables.spots[padded].line[kind] = static_cast<std::uint8_t>(lines[kind]);
      tables.spots[padded].position[kind] = static_cast<std::uint8_t>(positions[kind]);
      tables.square[lines[kind]][positions[kind]] = padded;
    }
  }
  // The wall past an edge sits one position beyond the last square of the line.
  for (int square = 0; square < kBoardCells; ++square) {
    const PaddedSquare padded = padded_of(square);
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const PaddedSquare beyond = padded + kDirections[direction];
      if (is_inside(beyond)) continue;
      const int kind = kLineKindOf[direction];
      const int line = tables.spots[padded].line[kind];
      const int position = tables.spots[padded].position[kind] + (kRunsUp[direction] ? 1 : -1);
      tables.square[line][position] = beyond;
      tables.walls[line] = static_cast<std::uint16_t>(tables.walls[line] | 1u << position);
    }
  }
  return tables;
}

}  // namespace line_detail

inline constexpr line_detail::Tables kLines = line_detail::make_tables();

// Every line empty but for its walls.
inline void clear_occupancy(LineMasks lines) {
  for (int line = 0; line < kLineCount; ++line) lines[line] = kLines.walls[line];
}

// Marks a square occupied or empty (it flips the square's bit on its four lines).
inline void flip_occupancy(LineMasks lines, PaddedSquare padded) {
  for (int kind = 0; kind < 4; ++kind) {
    lines[kLines.spots[padded].line[kind]] ^=
        static_cast<std::uint16_t>(1u << kLines.spots[padded].position[kind]);
  }
}

namespace line_detail {

// The first occupied square (or wall) on `line` above or below `at`; the
// walls' bits make both scans find one.
inline PaddedSquare first_above(int line, unsigned at, unsigned mask) {
  return kLines.square[line][at + 1 + __builtin_ctz(mask >> at >> 1)];
}
inline PaddedSquare first_below(int line, unsigned at, unsigned mask) {
  return kLines.square[line][31 - __builtin_clz(mask & ((1u << at) - 1))];
}

}  // namespace line_detail

// The first occupied square from `padded` in `direction`, or the wall past the edge.
inline PaddedSquare first_occupied(const LineMasks lines, PaddedSquare padded, int direction) {
  const int kind = line_detail::kLineKindOf[direction];
  const int line = kLines.spots[padded].line[kind];
  const unsigned at = kLines.spots[padded].position[kind];
  return line_detail::kRunsUp[direction] ? line_detail::first_above(line, at, lines[line])
                                         : line_detail::first_below(line, at, lines[line]);
}

// The first occupied square (or wall) from one square in each direction.
struct LineEnds {
  PaddedSquare end[kDirectionCount];
};

// Each line gives the ends in both its directions from one mask.
inline LineEnds scan_line_ends(const LineMasks lines, PaddedSquare padded) {
  using namespace line_detail;
  constexpr int kUpward[4] = {kEast, kSouth, kNorthEast, kSouthEast};  // by line kind
  constexpr int kDownward[4] = {kWest, kNorth, kSouthWest, kNorthWest};
  LineEnds ends;
  for (int kind = 0; kind < 4; ++kind) {
    const int line = kLines.spots[padded].line[kind];
    const unsigned at = kLines.spots[padded].position[kind];
    const unsigned mask = lines[line];
    ends.end[kUpward[kind]] = first_above(line, at, mask);
    ends.end[kDownward[kind]] = first_below(line, at, mask);
  }
  return ends;
}

}  // namespace m_shougi_ai::fast_engine
