#include "fast_engine/moves/move_generation.h"

#include <array>
#include <cstdint>

#include "fast_engine/moves/check_screen.h"
#include "fast_engine/position/attacks.h"

namespace m_shougi_ai::fast_engine {
namespace {

void record_checker(KingThreats& threats, PaddedSquare square, int direction, bool adjacent) {
  ++threats.checker_count;
  threats.checker_square = square;
  threats.checker_direction = direction;
  threats.checker_adjacent = adjacent;
}

}  // namespace

KingThreats find_king_threats(const Position& position, Side side) {
  KingThreats threats;
  const PaddedSquare king = position.king[side];
  const Side enemy = other(side);
  for (int i = 0; i < 2; ++i) {
    const PaddedSquare square = king + kKnightOrigins[enemy][i];
    if (position.cells[square] == piece_cell(enemy, kKnight))
      record_checker(threats, square, -1, false);
  }
  const LineEnds ends = scan_line_ends(position.lines, king);
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const int step = kDirections[direction];
    const PaddedSquare square = ends.end[direction];
    const CellCode cell = position.cells[square];
    const bool adjacent = square == king + step;
    if (is_piece_of(cell, enemy)) {
      if (reaches_from(enemy, cell, direction, adjacent)) {
        record_checker(threats, square, direction, adjacent);
      }
      continue;
    }
    if (!is_piece_of(cell, side)) continue;
    const PaddedSquare beyond = first_occupied(position.lines, square, direction);
    if (reaches_from(enemy, position.cells[beyond], direction, false)) {
      threats.pinned_square[threats.pin_count] = square;
      threats.pin_direction[threats.pin_count] = static_cast<std::uint8_t>(direction);
      ++threats.pin_count;
    }
  }
  return threats;
}

namespace {

// Squares a move must land on to answer a single check: the checker's square
// and, against a distant slider, the squares in between.
struct EvasionSquares {
  ByPadded<bool> allowed;
  PaddedSquare blocks[kBoardWidth];
  int block_count = 0;
};

void find_evasion_squares(const Position& position, Side side, const KingThreats& threats,
                          EvasionSquares& evasion) {
  for (bool& allowed : evasion.allowed) allowed = false;
  evasion.allowed[threats.checker_square] = true;
  if (threats.checker_direction < 0 || threats.checker_adjacent) return;
  const int step = kDirections[threats.checker_direction];
  for (PaddedSquare square = position.king[side] + step; square != threats.checker_square;
       square += step) {
    evasion.allowed[square] = true;
    evasion.blocks[evasion.block_count++] = square;
  }
}

// The square where a pawn of `side` dropped checks the enemy king: right in front of it.
PaddedSquare pawn_check_square(const Position& position, Side side) {
  const int forward = side == kFirst ? kDirections[kNorth] : kDirections[kSouth];
  return position.king[other(side)] - forward;
}

// Which landing squares a generation visits: any the mover may enter, only
// those of opposing pieces, or only empty ones.
enum class Landings { kAll, kCaptures, kQuiet };

template <Landings kLandings>
bool may_land_on(CellCode cell, Side side) {
  if constexpr (kLandings == Landings::kCaptures) return is_piece_of(cell, other(side));
  if constexpr (kLandings == Landings::kQuiet) return cell == kEmptyCell;
  return can_enter(cell, side);
}

template <Landings kLandings, class Sink>
bool visit_king_moves(Position& position, Side side, Sink& sink) {
  const PaddedSquare king = position.king[side];
  const Side enemy = other(side);
  unsigned landings = 0;  // the directions whose square the king may step onto, if unattacked
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const CellCode cell = position.cells[king + kDirections[direction]];
    if (may_land_on<kLandings>(cell, side)) landings |= 1u << direction;
  }
  if (landings == 0) return false;
  const CellCode king_cell = position.cells[king];
  set_cell(position, king, kEmptyCell);  // a slider's line goes on through the king's old square
  bool stopped = false;
  for (; landings != 0 && !stopped; landings &= landings - 1) {
    const PaddedSquare target = king + kDirections[__builtin_ctz(landings)];
    if (is_attacked(position, target, enemy)) continue;
    stopped = sink(board_move(square_of(king), square_of(target)));
  }
  set_cell(position, king, king_cell);
  return stopped;
}

template <Landings kLandings, class Sink>
bool visit_piece_moves(const Position& position, Side side, PaddedSquare from, int pin_direction,
                       const EvasionSquares* evasion, Sink& sink) {
  const CellCode cell = position.cells[from];
  const int origin = square_of(from);
  const Side enemy = other(side);
  auto emit = [&](PaddedSquare target) {
    if (evasion != nullptr && !evasion->allowed[target]) return false;
    return sink(board_move(origin, square_of(target)));
  };
  auto may_land = [&](PaddedSquare target) {
    return may_land_on<kLandings>(position.cells[target], side);
  };
  if (kind_of(cell) == kKnight) {
    if (pin_direction >= 0) return false;  // a knight's jump always leaves the line
    for (int jump : kKnightJumps[side]) {
      if (may_land(from + jump) && emit(from + jump)) return true;
    }
    return false;
  }
  DirectionMask steps = kPieceMoves.steps[cell];
  DirectionMask slides = kPieceMoves.slides[cell];
  if (pin_direction >= 0) {
    const DirectionMask line = static_cast<DirectionMask>(
        (1u << pin_direction) | (1u << opposite_direction(pin_direction)));
    steps &= line;
    slides &= line;
  }
  // Only the directions the piece has are visited, lowest first.
  for (unsigned remaining = steps; remaining != 0; remaining &= remaining - 1) {
    const PaddedSquare target = from + kDirections[__builtin_ctz(remaining)];
    if (may_land(target) && emit(target)) return true;
  }
  for (unsigned remaining = slides; remaining != 0; remaining &= remaining - 1) {
    const int direction = __builtin_ctz(remaining);
    const int step = kDirections[direction];
    const PaddedSquare end = first_occupied(position.lines, from, direction);
    if constexpr (kLandings != Landings::kCaptures) {
      for (PaddedSquare target = from + step; target != end; target += step) {
        if (emit(target)) return true;
      }
    }
    if constexpr (kLandings != Landings::kQuiet) {
      if (is_piece_of(position.cells[end], enemy) && emit(end)) return true;
    }
  }
  return false;
}

// A set of board squares: bit s % 64 of word s / 64 for square s.
using SquareSet = std::array<std::uint64_t, 2>;

constexpr void add_square(SquareSet& set, int square) {
  set[square >> 6] |= std::uint64_t{1} << (square & 63);
}

// kWithinTwo as sets: [square], the squares at most two steps away.
inline constexpr std::array<SquareSet, kBoardCells> kWithinTwoSquares = [] {
  std::array<SquareSet, kBoardCells> table{};
  for (int center = 0; center < kBoardCells; ++center) {
    for (int square = 0; square < kBoardCells; ++square) {
      if (kWithinTwo[padded_of(center)][padded_of(square)]) add_square(table[center], square);
    }
  }
  return table;
}();

// Appends `square` to `targets` when it is empty. Without a branch: which
// squares are empty follows no pattern. The square is written in any case
// and counted only when empty.
inline void append_if_empty(const Position& position, PaddedSquare square, PaddedSquare* targets,
                            int& count) {
  targets[count] = square;
  count += position.cells[square] == kEmptyCell;
}

// The empty squares where a dropped piece may check the king on `king`, in
// square order: those within two squares of it (a step or a knight's jump)
// and those on its lines up to the first piece (a slide). More than the
// checking squares of any one kind; the drops' own check test picks those.
int list_drop_check_squares(const Position& position, PaddedSquare king, PaddedSquare* targets) {
  SquareSet marked = kWithinTwoSquares[square_of(king)];
  for (const int step : kDirections) {
    for (PaddedSquare square = king + step; position.cells[square] == kEmptyCell; square += step) {
      add_square(marked, square_of(square));
    }
  }
  int count = 0;
  for (int word = 0; word < 2; ++word) {
    for (std::uint64_t bits = marked[word]; bits != 0; bits &= bits - 1) {
      append_if_empty(position, kPaddedSquare[word * 64 + __builtin_ctzll(bits)], targets, count);
    }
  }
  return count;
}

template <class Sink>
bool visit_drops(Position& position, Side side, const EvasionSquares* evasion,
                 unsigned checking_drops_only, DropSquares drop_squares, Sink& sink) {
  unsigned in_hand = 0;
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    if (position.hand[side][kind] > 0) in_hand |= 1u << kind;
  }
  if (in_hand == 0) return false;
  PaddedSquare targets[kBoardCells];
  int target_count = 0;
  if (evasion != nullptr) {
    for (int i = 0; i < evasion->block_count; ++i) targets[target_count++] = evasion->blocks[i];
  } else if ((in_hand & ~checking_drops_only) == 0 &&
             drop_squares == DropSquares::kNearKingForChecks) {
    // Only checking drops are asked for: the squares near the king and on
    // its open lines are the only ones worth a look.
    target_count = list_drop_check_squares(position, position.king[other(side)], targets);
  } else {
    for (const PaddedSquare square : kPaddedSquare) {
      append_if_empty(position, square, targets, target_count);
    }
  }
  const PaddedSquare pawn_check = pawn_check_square(position, side);
  const PaddedSquare enemy_king = position.king[other(side)];
  for (unsigned kinds = in_hand; kinds != 0; kinds &= kinds - 1) {
    const int kind = __builtin_ctz(kinds);
    const bool checks_only = (checking_drops_only >> kind) & 1;
    const CellCode dropped = piece_cell(side, kind);
    for (int i = 0; i < target_count; ++i) {
      const PaddedSquare target = targets[i];
      if (checks_only &&
          !landing_gives_check(dropped, side, target, enemy_king, [&](int direction) {
            return first_occupied(position.lines, target, direction);
          })) {
        continue;
      }
      if (could_never_move_from(kind, square_of(target), player_of(side))) continue;
      if (kind == kPawn && (position.pawns_in_column[side][padded_column(target)] != 0 ||
                            (target == pawn_check && pawn_drop_mates(position, side, target)))) {
        continue;
      }
      if (sink(drop_move(kind, square_of(target)))) return true;
    }
  }
  return false;
}

// Calls sink(move) for every legal move until it returns true; tells whether it did.
// Drops are left out when `with_drops` is false, and so are those of
// `checking_drops_only` that certainly give no check.
template <Landings kLandings, class Sink>
bool visit_legal_moves(Position& position, Side side, const KingThreats& threats, bool with_drops,
                       Sink& sink, unsigned checking_drops_only = 0,
                       DropSquares drop_squares = DropSquares::kNearKingForChecks) {
  if (visit_king_moves<kLandings>(position, side, sink)) return true;
  if (threats.checker_count >= 2) return false;  // only the king can answer a double check

  EvasionSquares evasion_storage;
  const EvasionSquares* evasion = nullptr;
  if (threats.checker_count == 1) {
    find_evasion_squares(position, side, threats, evasion_storage);
    evasion = &evasion_storage;
  }
  const PaddedSquare king = position.king[side];
  for (int i = 0; i < position.piece_count[side]; ++i) {
    const PaddedSquare from = position.piece_squares[side][i];
    if (from == king) continue;
    if (visit_piece_moves<kLandings>(position, side, from, threats.pin_direction_of(from), evasion,
                                     sink)) {
      return true;
    }
  }
  return with_drops &&
         visit_drops(position, side, evasion, checking_drops_only, drop_squares, sink);
}

template <Landings kLandings>
int collect_legal_moves(Position& position, Side side, const KingThreats& threats, bool with_drops,
                        Move* moves, unsigned checking_drops_only = 0,
                        DropSquares drop_squares = DropSquares::kNearKingForChecks) {
  int count = 0;
  auto collect = [&](Move move) {
    moves[count++] = move;
    return false;
  };
  visit_legal_moves<kLandings>(position, side, threats, with_drops, collect, checking_drops_only,
                               drop_squares);
  return count;
}

}  // namespace

int generate_legal_moves(Position& position, Side side, const KingThreats& threats, Move* moves) {
  return collect_legal_moves<Landings::kAll>(position, side, threats, true, moves);
}

int generate_legal_captures(Position& position, Side side, const KingThreats& threats,
                            Move* moves) {
  return collect_legal_moves<Landings::kCaptures>(position, side, threats, false, moves);
}

int generate_legal_quiet_moves(Position& position, Side side, const KingThreats& threats,
                               Move* moves, unsigned checking_drops_only,
                               DropSquares drop_squares) {
  return collect_legal_moves<Landings::kQuiet>(position, side, threats, true, moves,
                                               checking_drops_only, drop_squares);
}

int generate_legal_moves(Position& position, Side side, Move* moves) {
  return generate_legal_moves(position, side, find_king_threats(position, side), moves);
}

int generate_legal_captures(Position& position, Side side, Move* moves) {
  return generate_legal_captures(position, side, find_king_threats(position, side), moves);
}

int generate_legal_quiet_moves(Position& position, Side side, Move* moves,
                               unsigned checking_drops_only, DropSquares drop_squares) {
  return generate_legal_quiet_moves(position, side, find_king_threats(position, side), moves,
                                    checking_drops_only, drop_squares);
}

bool pawn_drop_mates(Position& position, Side side, PaddedSquare target) {
  if (target != pawn_check_square(position, side)) return false;
  set_cell(position, target, piece_cell(side, kPawn));
  const bool mates = !has_legal_board_move(position, other(side));
  set_cell(position, target, kEmptyCell);
  return mates;
}

bool has_legal_move(Position& position, Side side) {
  auto found = [](Move) { return true; };
  return visit_legal_moves<Landings::kAll>(position, side, find_king_threats(position, side), true,
                                           found);
}

bool has_legal_board_move(Position& position, Side side) {
  auto found = [](Move) { return true; };
  return visit_legal_moves<Landings::kAll>(position, side, find_king_threats(position, side), false,
                                           found);
}

}  // namespace m_shougi_ai::fast_engine
