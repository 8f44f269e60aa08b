// The movement test: the geometric question every other rule rests on.
#include <cstdlib>

#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

constexpr int sign_of(int value) { return value > 0 ? 1 : -1; }

// True when the `count` squares after from_sq along (row_step, column_step)
// are all empty. Only squares strictly between origin and destination are
// examined; the destination is governed by the own-piece test alone.
bool path_is_clear(const Cell* board, int from_sq, int row_step, int column_step, int count) {
  int row = row_of(from_sq) + row_step;
  int column = column_of(from_sq) + column_step;
  for (int i = 0; i < count; ++i, row += row_step, column += column_step) {
    if (board[square_at(row, column)] != kEmpty) return false;
  }
  return true;
}

bool rook_line_passes(const Cell* board, int from_sq, int dr, int dc) {
  if (dc == 0 && dr != 0) return path_is_clear(board, from_sq, sign_of(dr), 0, std::abs(dr) - 1);
  if (dr == 0 && dc != 0) return path_is_clear(board, from_sq, 0, sign_of(dc), std::abs(dc) - 1);
  return false;
}

bool bishop_line_passes(const Cell* board, int from_sq, int dr, int dc) {
  if (std::abs(dr) != std::abs(dc) || dc == 0) return false;
  return path_is_clear(board, from_sq, sign_of(dr), sign_of(dc), std::abs(dc) - 1);
}

bool is_king_step(int dr, int dc) { return std::abs(dr) <= 1 && std::abs(dc) <= 1; }

// Gold and the pieces that move like it: one step anywhere except diagonally backward.
bool is_gold_step(int dr, int dc, int forward) {
  return is_king_step(dr, dc) && !(dr == -forward && dc != 0);
}

}  // namespace

std::int32_t calc_can_move(const Cell* board, int from_sq, int to_sq, int player) {
  if (from_sq == to_sq) return 0;
  const int dr = row_of(to_sq) - row_of(from_sq);
  const int dc = column_of(to_sq) - column_of(from_sq);
  if (player == kPlayer1 && board[to_sq] > 0) return 0;
  if (player == kPlayer2 && board[to_sq] < 0) return 0;

  const int forward = forward_step(player);
  bool passes = false;
  switch (piece_kind(board[from_sq])) {
    case kPawn: passes = dc == 0 && dr == forward; break;
    case kLance:
      passes = dc == 0 && dr * forward > 0 &&
               path_is_clear(board, from_sq, forward, 0, std::abs(dr) - 1);
      break;
    case kKnight: passes = dr == 2 * forward && std::abs(dc) == 1; break;
    case kSilver:
      passes = (std::abs(dr) == 1 && std::abs(dc) == 1) || (dc == 0 && dr == forward);
      break;
    case kGold:
    case kPromotedPawn:
    case kPromotedLance:
    case kPromotedKnight:
    case kPromotedSilver: passes = is_gold_step(dr, dc, forward); break;
    case kBishop: passes = bishop_line_passes(board, from_sq, dr, dc); break;
    case kRook: passes = rook_line_passes(board, from_sq, dr, dc); break;
    case kKing: passes = is_king_step(dr, dc); break;
    case kHorse: passes = is_king_step(dr, dc) || bishop_line_passes(board, from_sq, dr, dc); break;
    case kDragon: passes = is_king_step(dr, dc) || rook_line_passes(board, from_sq, dr, dc); break;
    default:
      // An empty origin and codes that are no piece (9, 10, 15, above 17)
      // reach every square the own-piece test lets through.
      passes = true;
      break;
  }
  return passes ? 1 : 0;
}

}  // namespace m_shougi_ai
