// How each piece moves on the padded board, as direction masks (bit i is
// kDirections[i]) looked up by cell code: single steps, slides, and the
// reverse view the attack tests use ("a piece on the square in direction i
// from here can move here").
#pragma once

#include <array>
#include <cstdint>

#include "fast_engine/board/board_geometry.h"

namespace m_shougi_ai::fast_engine {

using DirectionMask = std::uint8_t;

namespace piece_moves_detail {

constexpr DirectionMask bit(int direction) { return static_cast<DirectionMask>(1u << direction); }
constexpr DirectionMask kOrthogonal = bit(kNorth) | bit(kEast) | bit(kSouth) | bit(kWest);
constexpr DirectionMask kDiagonal =
    bit(kNorthEast) | bit(kSouthEast) | bit(kSouthWest) | bit(kNorthWest);
constexpr DirectionMask kGoldSteps =
    bit(kNorth) | bit(kNorthEast) | bit(kNorthWest) | bit(kEast) | bit(kWest) | bit(kSouth);
constexpr DirectionMask kSilverSteps = bit(kNorth) | kDiagonal;

// Side 2 moves the same patterns turned half a circle.
constexpr DirectionMask turned(DirectionMask mask) {
  return static_cast<DirectionMask>(((mask << 4) | (mask >> 4)) & 0xff);
}

// Side 1's patterns by kind (knights jump and are handled apart).
constexpr DirectionMask side1_steps(int kind) {
  switch (kind) {
    case kPawn: return bit(kNorth);
    case kSilver: return kSilverSteps;
    case kGold:
    case kPromotedPawn:
    case kPromotedLance:
    case kPromotedKnight:
    case kPromotedSilver: return kGoldSteps;
    case kKing: return kOrthogonal | kDiagonal;
    case kHorse: return kOrthogonal;
    case kDragon: return kDiagonal;
    default: return 0;
  }
}

constexpr DirectionMask side1_slides(int kind) {
  switch (kind) {
    case kLance: return bit(kNorth);
    case kBishop:
    case kHorse: return kDiagonal;
    case kRook:
    case kDragon: return kOrthogonal;
    default: return 0;
  }
}

// Empty cells and walls hold no piece.
constexpr bool holds_piece(CellCode cell) {
  return is_piece_of(cell, kFirst) || is_piece_of(cell, kSecond);
}

constexpr DirectionMask steps_of(CellCode cell) {
  if (!holds_piece(cell)) return 0;
  const DirectionMask mask = side1_steps(kind_of(cell));
  return owner_of(cell) == kFirst ? mask : turned(mask);
}

constexpr DirectionMask slides_of(CellCode cell) {
  if (!holds_piece(cell)) return 0;
  const DirectionMask mask = side1_slides(kind_of(cell));
  return owner_of(cell) == kFirst ? mask : turned(mask);
}

struct Tables {
  std::array<DirectionMask, kCellCodeCount> steps{};
  std::array<DirectionMask, kCellCodeCount> slides{};
  // [side][cell]: directions i in which a piece of `side` standing next to a
  // square (one step away in direction i) reaches it, or standing further
  // along direction i behind empty squares does.
  BySide<std::array<DirectionMask, kCellCodeCount>> reaches_from_next{};
  BySide<std::array<DirectionMask, kCellCodeCount>> reaches_from_afar{};
};

constexpr Tables make_tables() {
  Tables tables;
  for (int code = 0; code < kCellCodeCount; ++code) {
    const auto cell = static_cast<CellCode>(code);
    tables.steps[cell] = steps_of(cell);
    tables.slides[cell] = slides_of(cell);
    if (!holds_piece(cell)) continue;
    // A piece in direction i from the target moves toward it in the opposite direction.
    const Side side = owner_of(cell);
    tables.reaches_from_next[side][cell] = turned(steps_of(cell) | slides_of(cell));
    tables.reaches_from_afar[side][cell] = turned(slides_of(cell));
  }
  return tables;
}

}  // namespace piece_moves_detail

inline constexpr piece_moves_detail::Tables kPieceMoves = piece_moves_detail::make_tables();

// Calls visit(target, slide_direction) for every channel of the piece `cell`
// standing on `square`: its knight's jumps and its steps onto the squares
// they reach (slide_direction -1), and its slides onto the first occupied
// square or wall in each direction, which slide_end(direction) finds. Only
// the directions the piece has are visited, lowest first.
template <class SlideEnd, class Visit>
void for_each_channel(CellCode cell, PaddedSquare square, SlideEnd slide_end, Visit visit) {
  if (kind_of(cell) == kKnight) {
    visit(square + kKnightJumps[owner_of(cell)][0], -1);
    visit(square + kKnightJumps[owner_of(cell)][1], -1);
  }
  for (unsigned steps = kPieceMoves.steps[cell]; steps != 0; steps &= steps - 1) {
    visit(square + kDirections[__builtin_ctz(steps)], -1);
  }
  for (unsigned slides = kPieceMoves.slides[cell]; slides != 0; slides &= slides - 1) {
    const int direction = __builtin_ctz(slides);
    visit(slide_end(direction), direction);
  }
}

}  // namespace m_shougi_ai::fast_engine
