// Piece codes, sides and board geometry shared by every layer of the engine.
//
// A position is a mailbox of 81 signed cells plus 16 hand counts (see
// include/shougi_ai.h). Cells are arbitrary 32-bit values: codes that are no
// piece (9, 10, 15, above 17, INT_MIN) still reach these helpers, so nothing
// here negates a cell in 32 bits.
#pragma once

#include <cstdint>

namespace m_shougi_ai {

using Cell = std::int32_t;

constexpr int kBoardCells = 81;
constexpr int kHandSlots = 16;
constexpr int kBoardWidth = 9;
constexpr int kNoSquare = -1;  // the origin of a drop in a move list

constexpr int kPlayer1 = 1;
constexpr int kPlayer2 = 2;

enum PieceKind : int {
  kEmpty = 0,
  kPawn = 1,
  kLance = 2,
  kKnight = 3,
  kSilver = 4,
  kGold = 5,
  kBishop = 6,
  kRook = 7,
  kKing = 8,
  kPromotedPawn = 11,
  kPromotedLance = 12,
  kPromotedKnight = 13,
  kPromotedSilver = 14,
  kHorse = 16,
  kDragon = 17,
};

constexpr int kPieceCodeCount = kDragon + 1;  // tables indexed by piece code hold 0..17
constexpr int kPromotionOffset = 10;          // a promoted code is the base code plus 10
constexpr int kFirstHandKind = kPawn;
constexpr int kLastHandKind = kRook;

constexpr int row_of(int square) { return square / kBoardWidth; }
constexpr int column_of(int square) { return square % kBoardWidth; }
constexpr int square_at(int row, int column) { return row * kBoardWidth + column; }
constexpr bool is_on_board(int square) { return square >= 0 && square < kBoardCells; }
constexpr bool is_valid_player(int player) { return player == kPlayer1 || player == kPlayer2; }

constexpr int opponent_of(int player) { return player == kPlayer1 ? kPlayer2 : kPlayer1; }

// Row step of a side's forward direction: side 1 moves toward row 0.
constexpr int forward_step(int player) { return player == kPlayer1 ? -1 : 1; }

// Rows counted from the opponent's home edge: 0 is the far edge, 8 the own edge.
constexpr int relative_row(int square, int player) {
  return player == kPlayer2 ? 8 - row_of(square) : row_of(square);
}

constexpr int hand_slot(int player, int kind) { return (player - 1) * 8 + kind; }

// The ownership test every scan for a side's pieces uses: for any side value
// other than 1 or 2 nothing belongs to the side.
constexpr bool belongs_to(Cell cell, int player) {
  return (player == kPlayer1 && cell > 0) || (player == kPlayer2 && cell < 0);
}

// The absolute value of a cell, exact also for INT_MIN.
constexpr std::int64_t piece_kind(Cell cell) {
  return cell < 0 ? -static_cast<std::int64_t>(cell) : static_cast<std::int64_t>(cell);
}

constexpr bool is_hand_kind(std::int64_t kind) {
  return kind >= kFirstHandKind && kind <= kLastHandKind;
}

// The cell a piece of `kind` takes for `player`. Side 2's negated kind always
// fits; a kind of 2^31 for side 1 (only from a corrupt cell) wraps as two's
// complement does.
constexpr Cell piece_for(std::int64_t kind, int player) {
  const std::int64_t value = player == kPlayer1 ? kind : -kind;
  return static_cast<Cell>(static_cast<std::uint32_t>(value));
}

// Hand counts are plain 32-bit counters that wrap instead of overflowing.
constexpr Cell wrapping_add(Cell a, Cell b) {
  return static_cast<Cell>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr Cell wrapping_multiply(Cell a, Cell b) {
  return static_cast<Cell>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace m_shougi_ai
