#include "fast_engine/attack_balance.h"

#include "fast_engine/attacks.h"

namespace m_shougi_ai::fast_engine {
namespace {

int owner_sign(CellCode cell) { return is_piece_of(cell, kFirst) ? 1 : -1; }
int owner_side(CellCode cell) { return is_piece_of(cell, kFirst) ? kFirst : kSecond; }

// Whether a piece of `side` moving onto a square holding `target` makes a pair.
int attacks_piece(CellCode target, int side) {
  return is_piece_of(target, other(side)) && kind_of(target) != kKing;
}

int end_of_slide(const Position& position, int square, int direction) {
  return first_occupied(position.lines, square, direction);
}

// The pairs of the piece `cell` on `square`, where `cell_at` tells what stands
// on a square and `slide_end(direction)` where a slide from the square stops.
template <class CellAt, class SlideEnd>
int piece_pairs(CellCode cell, int square, CellAt cell_at, SlideEnd slide_end) {
  const int side = owner_side(cell);
  int pairs = 0;
  if (kind_of(cell) == kKnight) {
    pairs += attacks_piece(cell_at(square + kKnightJumps[side][0]), side);
    pairs += attacks_piece(cell_at(square + kKnightJumps[side][1]), side);
  }
  DirectionMask steps = kPieceMoves.steps[cell];
  for (int direction = 0; steps != 0; ++direction, steps >>= 1) {
    if (steps & 1) pairs += attacks_piece(cell_at(square + kDirections[direction]), side);
  }
  DirectionMask slides = kPieceMoves.slides[cell];
  for (int direction = 0; slides != 0; ++direction, slides >>= 1) {
    if (slides & 1) pairs += attacks_piece(cell_at(slide_end(direction)), side);
  }
  return owner_sign(cell) * pairs;
}

// Whether the piece on `attacker`, met first from `square` in direction
// `direction`, reaches `square` (or passes it) by stepping or sliding back.
bool reaches_back(CellCode cell, int attacker, int square, int direction, bool& slides) {
  const int back = opposite_direction(direction);
  slides = (kPieceMoves.slides[cell] >> back) & 1;
  return slides ||
         (attacker == square + kDirections[direction] && ((kPieceMoves.steps[cell] >> back) & 1));
}

// What leaving `origin` does to the channel of the first piece in `direction`
// from it: the channel stops hitting the leaving piece and, sliding, goes on
// to what lies beyond.
std::int32_t departure_channel(const CellCode* cells, int origin, int direction,
                               const LineEnds& from_ends) {
  const int attacker = from_ends.end[direction];
  const CellCode cell = cells[attacker];
  bool slides;
  if (cell == kWall || !reaches_back(cell, attacker, origin, direction, slides)) return 0;
  const int side = owner_side(cell);
  const int found = slides ? attacks_piece(cells[from_ends.end[opposite_direction(direction)]], side) : 0;
  return owner_sign(cell) * (found - attacks_piece(cells[origin], side));
}

// The channel onto `destination` of the first piece in `direction` from it:
// the side it belongs to (-1 when there is none) and what it hit before.
struct ArrivingChannel {
  int side = -1;
  CellCode old_target = kEmptyCell;
};

ArrivingChannel arriving_channel(const CellCode* cells, int destination, int direction,
                                 const LineEnds& to_ends) {
  const int attacker = to_ends.end[direction];
  const CellCode cell = cells[attacker];
  bool slides;
  ArrivingChannel channel;
  if (cell == kWall || !reaches_back(cell, attacker, destination, direction, slides)) return channel;
  const CellCode resident = cells[destination];
  channel.side = owner_side(cell);
  channel.old_target =
      resident == kEmptyCell && slides ? cells[to_ends.end[opposite_direction(direction)]] : resident;
  return channel;
}

// The signed pairs a channel of `side` onto a square makes with `target` there.
std::int32_t channel_pair(int side, CellCode target) {
  return side == kFirst ? attacks_piece(target, side) : -attacks_piece(target, side);
}

}  // namespace

std::int32_t count_attack_balance(const Position& position) {
  auto cell_at = [&](int square) { return position.cells[square]; };
  std::int32_t balance = 0;
  for (int side = kFirst; side <= kSecond; ++side) {
    for (int i = 0; i < position.piece_count[side]; ++i) {
      const int square = position.piece_squares[side][i];
      balance += piece_pairs(position.cells[square], square, cell_at, [&](int direction) {
        return end_of_slide(position, square, direction);
      });
    }
  }
  return balance;
}

std::int32_t attack_balance_change(const Position& position, int origin, int destination,
                                   CellCode placed) {
  const LineEnds to_ends = scan_line_ends(position.lines, destination);
  if (origin == kNoSquare) return attack_balance_change(position, origin, destination, placed, to_ends, to_ends);
  return attack_balance_change(position, origin, destination, placed, to_ends,
                               scan_line_ends(position.lines, origin));
}

std::int32_t attack_balance_change(const Position& position, int origin, int destination,
                                   CellCode placed, const LineEnds& to_ends,
                                   const LineEnds& from_ends) {
  const CellCode* cells = position.cells;
  const int to = destination;
  const int from = origin;
  const bool board_move = from != kNoSquare;
  const CellCode captured = cells[to];
  auto before = [&](int square) { return cells[square]; };
  auto after = [&](int square) {
    return square == to ? placed : (square == from ? kEmptyCell : cells[square]);
  };
  // Is `to` on the line from `from` in `direction`, up to the first piece there?
  auto to_on_line_from_origin = [&](int direction) {
    return from_ends.end[direction] == to ||
           (to_ends.end[opposite_direction(direction)] == from &&
            to_ends.end[direction] == from_ends.end[direction]);
  };

  std::int32_t change = 0;
  // The moved piece leaves the origin, the captured piece the destination.
  if (board_move) {
    change -= piece_pairs(cells[from], from, before, [&](int d) { return from_ends.end[d]; });
  }
  if (captured != kEmptyCell) {
    change -= piece_pairs(captured, to, before, [&](int d) { return to_ends.end[d]; });
  }
  // The placed piece; its slides go on through the emptied origin.
  change += piece_pairs(placed, to, after, [&](int d) {
    return to_ends.end[d] == from ? from_ends.end[d] : to_ends.end[d];
  });

  // Other pieces whose channels end on or pass through the destination: they
  // now end on the placed piece.
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const int attacker = to_ends.end[direction];
    const CellCode cell = cells[attacker];
    bool slides;
    if (cell == kWall || attacker == from || !reaches_back(cell, attacker, to, direction, slides)) {
      continue;
    }
    const int side = owner_side(cell);
    const int old_end = captured != kEmptyCell || !slides ? to : to_ends.end[opposite_direction(direction)];
    change += owner_sign(cell) * (attacks_piece(placed, side) - attacks_piece(before(old_end), side));
  }
  // Other pieces whose channels ended on the origin: they now go on beyond it
  // (or stop on the destination, when it lies that way).
  if (board_move) {
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const int attacker = from_ends.end[direction];
      const CellCode cell = cells[attacker];
      bool slides;
      if (cell == kWall || attacker == to || !reaches_back(cell, attacker, from, direction, slides)) {
        continue;
      }
      // Already counted from the destination, which lies between them.
      if (to_ends.end[direction] == attacker && to_ends.end[opposite_direction(direction)] == from) {
        continue;
      }
      const int side = owner_side(cell);
      const int onward = opposite_direction(direction);
      int new_end = from;  // a step onto the emptied origin finds nothing
      if (slides) new_end = to_on_line_from_origin(onward) ? to : from_ends.end[onward];
      change += owner_sign(cell) * (attacks_piece(after(new_end), side) - attacks_piece(cells[from], side));
    }
  }
  // Knights a jump away from the destination or the origin.
  for (int side = kFirst; side <= kSecond; ++side) {
    const CellCode knight = piece_cell(side, kKnight);
    for (int jump = 0; jump < 2; ++jump) {
      const int onto_to = to - kKnightJumps[side][jump];
      if (cells[onto_to] == knight && onto_to != from) {
        change += owner_sign(knight) * (attacks_piece(placed, side) - attacks_piece(captured, side));
      }
      if (!board_move) continue;
      const int onto_from = from - kKnightJumps[side][jump];
      if (cells[onto_from] == knight && onto_from != to) {
        change -= owner_sign(knight) * attacks_piece(cells[from], side);
      }
    }
  }
  return change;
}

std::int32_t departure_change(const Position& position, int origin, const LineEnds& from_ends) {
  const CellCode* cells = position.cells;
  const CellCode leaving = cells[origin];
  auto cell_at = [&](int square) { return cells[square]; };
  std::int32_t change = -piece_pairs(leaving, origin, cell_at, [&](int d) { return from_ends.end[d]; });
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    change += departure_channel(cells, origin, direction, from_ends);
  }
  for (int side = kFirst; side <= kSecond; ++side) {
    for (int jump = 0; jump < 2; ++jump) {
      if (cells[origin - kKnightJumps[side][jump]] == piece_cell(side, kKnight)) {
        change -= channel_pair(side, leaving);
      }
    }
  }
  return change;
}

ArrivalTerms arrival_terms(const Position& position, int destination, const LineEnds& to_ends) {
  const CellCode* cells = position.cells;
  const CellCode resident = cells[destination];
  ArrivalTerms terms{0, 0, {0, 0}};
  auto count_channel = [&](int side, CellCode old_target) {
    ++terms.channels[side];
    terms.before += channel_pair(side, old_target);
  };
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const ArrivingChannel channel = arriving_channel(cells, destination, direction, to_ends);
    if (channel.side >= 0) count_channel(channel.side, channel.old_target);
  }
  for (int side = kFirst; side <= kSecond; ++side) {
    for (int jump = 0; jump < 2; ++jump) {
      if (cells[destination - kKnightJumps[side][jump]] == piece_cell(side, kKnight)) {
        count_channel(side, resident);
      }
    }
  }
  if (resident != kEmptyCell) {
    terms.resident_pairs = piece_pairs(resident, destination, [&](int square) { return cells[square]; },
                                       [&](int d) { return to_ends.end[d]; });
  }
  return terms;
}

std::int32_t arrival_change(const Position& position, int destination, CellCode placed,
                            const LineEnds& to_ends, const ArrivalTerms& terms) {
  const int enemy = other(owner_side(placed));
  const std::int32_t placed_pairs =
      piece_pairs(placed, destination, [&](int square) { return position.cells[square]; },
                  [&](int d) { return to_ends.end[d]; });
  const std::int32_t now_attacked = kind_of(placed) == kKing ? 0 : terms.channels[enemy];
  return placed_pairs - terms.resident_pairs + (enemy == kFirst ? now_attacked : -now_attacked) - terms.before;
}

std::int32_t board_move_correction(const Position& position, int origin, int destination,
                                   CellCode placed, const LineEnds& from_ends,
                                   const LineEnds& to_ends) {
  const CellCode* cells = position.cells;
  const CellCode moved = cells[origin];
  const CellCode resident = cells[destination];
  const int mover = owner_side(moved);
  const int toward = kLineDirection[origin][destination];
  if (toward < 0) {
    // A knight's jump: the jumping knight is no other piece's channel onto the
    // destination, and a knight captured there none onto the origin.
    std::int32_t correction = channel_pair(mover, resident);
    for (int jump = 0; jump < 2; ++jump) {
      if (resident == piece_cell(other(mover), kKnight) &&
          destination + kKnightJumps[other(mover)][jump] == origin) {
        correction += channel_pair(other(mover), moved);
      }
    }
    return correction;
  }
  const int back = opposite_direction(toward);
  std::int32_t correction = 0;
  // Seen from the destination, the moved piece itself comes from the origin's side.
  const ArrivingChannel own = arriving_channel(cells, destination, back, to_ends);
  if (own.side >= 0) correction -= channel_pair(own.side, placed) - channel_pair(own.side, own.old_target);
  // Seen from the origin, the piece toward the destination is the captured one
  // (its pairs go with it) or one beyond it (counted from the destination).
  correction -= departure_channel(cells, origin, toward, from_ends);
  // A slider behind the origin now stops on the placed piece.
  const int behind = from_ends.end[back];
  const CellCode behind_cell = cells[behind];
  bool slides;
  if (behind_cell != kWall && reaches_back(behind_cell, behind, origin, back, slides) && slides) {
    const int side = owner_side(behind_cell);
    correction += channel_pair(side, placed) - channel_pair(side, cells[from_ends.end[toward]]);
  }
  // The placed piece sliding back through the emptied origin.
  if ((kPieceMoves.slides[placed] >> back) & 1) {
    correction += channel_pair(mover, cells[from_ends.end[back]]) - channel_pair(mover, moved);
  }
  return correction;
}

}  // namespace m_shougi_ai::fast_engine
