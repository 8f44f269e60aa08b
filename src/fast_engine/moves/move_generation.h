// Legal moves of the fast engine: exactly the moves the rules accept (board
// moves that leave the mover's king unattacked, drops on empty squares with
// the last-row, two-pawn and pawn-drop-mate rules), found through checks and
// pins instead of trying every origin and destination.
#pragma once

#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// What stands against `side`'s king: the checking pieces, and the own pieces
// pinned to the king (each with the direction from the king toward it; it
// may only move along that line).
struct KingThreats {
  int checker_count = 0;
  PaddedSquare checker_square = kNoPaddedSquare;
  int checker_direction = -1;  // from the king; -1 for a knight
  bool checker_adjacent = false;
  int pin_count = 0;
  PaddedSquare pinned_square[kDirectionCount];
  std::uint8_t pin_direction[kDirectionCount];

  int pin_direction_of(PaddedSquare square) const {
    for (int i = 0; i < pin_count; ++i) {
      if (pinned_square[i] == square) return pin_direction[i];
    }
    return -1;
  }
};

KingThreats find_king_threats(const Position& position, Side side);

// Writes `side`'s legal moves to `moves` (room for kMaxMoves) and returns how
// many. The order is the generator's own; sort the moves (their numeric
// order) for the rules' list order: board moves by origin then destination,
// then drops by kind then destination.
int generate_legal_moves(Position& position, Side side, Move* moves);

// Only the legal board moves that capture an opposing piece, in the
// generator's own order.
int generate_legal_captures(Position& position, Side side, Move* moves);

// Where drops that are wanted only for their checks are looked for: near the
// enemy king and on its open lines, the only squares a checking drop can
// land on, or on every empty square (the same drops, found more slowly).
enum class DropSquares { kNearKingForChecks, kEveryEmptySquare };

// The other legal moves: board moves onto empty squares, and drops. With the
// captures they make up generate_legal_moves, in the generator's own order.
// Drops of the kinds in `checking_drops_only` (bit 1 << kind) are left out
// where they give no check: for a caller that has settled every such drop
// with a bound of its own.
int generate_legal_quiet_moves(Position& position, Side side, Move* moves,
                               unsigned checking_drops_only = 0,
                               DropSquares drop_squares = DropSquares::kNearKingForChecks);

// The same three, for a node that generates in more than one pass: the
// king's threats, found once on the position as it stands, serve each pass.
int generate_legal_moves(Position& position, Side side, const KingThreats& threats, Move* moves);
int generate_legal_captures(Position& position, Side side, const KingThreats& threats, Move* moves);
int generate_legal_quiet_moves(Position& position, Side side, const KingThreats& threats,
                               Move* moves, unsigned checking_drops_only = 0,
                               DropSquares drop_squares = DropSquares::kNearKingForChecks);

// Whether a pawn of `side` dropped on the empty `target` checks the enemy
// king from right in front of it and leaves it no legal board move: such a
// drop is refused (drops do not count as a defence). The position is
// changed while looking and restored before returning.
bool pawn_drop_mates(Position& position, Side side, PaddedSquare target);

// Whether `side` has any legal move; drops counted or not. The position is
// changed while looking and restored before returning.
bool has_legal_move(Position& position, Side side);
bool has_legal_board_move(Position& position, Side side);

}  // namespace m_shougi_ai::fast_engine
