// A move of the fast engine in 16 bits: the destination square (0..80) in
// the low seven bits and above it the origin square, or 80 + kind for a drop.
#pragma once

#include <cstdint>

#include "position/assertions.h"
#include "position/move_code.h"
#include "position/position.h"

namespace m_shougi_ai::fast_engine {

using Move = std::uint16_t;

constexpr Move kNoMove = 0xffff;
constexpr int kDropBase = kBoardCells - 1;  // origin field of a drop is 80 + kind

constexpr Move board_move(int from, int to) {
  SHOUGI_AI_ASSERT(is_on_board(from) && is_on_board(to) && from != to);
  return static_cast<Move>(from << 7 | to);
}
constexpr Move drop_move(int kind, int to) {
  SHOUGI_AI_ASSERT(kind >= kFirstHandKind && kind <= kLastHandKind && is_on_board(to));
  return static_cast<Move>((kDropBase + kind) << 7 | to);
}
constexpr int destination_of(Move move) { return move & 0x7f; }
constexpr int origin_field_of(Move move) { return move >> 7; }
constexpr bool is_drop(Move move) { return origin_field_of(move) > kDropBase; }
constexpr int origin_of(Move move) { return origin_field_of(move); }
constexpr int drop_kind_of(Move move) { return origin_field_of(move) - kDropBase; }

// The code get_best_move answers for this move.
constexpr std::int32_t move_code_of(Move move) {
  return is_drop(move) ? encode_move(kNoSquare, destination_of(move), drop_kind_of(move))
                       : encode_move(origin_of(move), destination_of(move), 0);
}

// A bound on the legal moves of any position: a side with n pieces (n <= 80,
// the other king holds a square) makes at most 20 board moves per piece and
// drops at most 7 kinds on the 80 - n other squares: 20n + 7(80 - n) <= 1600.
constexpr int kMaxMoves = 1600;

}  // namespace m_shougi_ai::fast_engine
