#include "fast_engine/position/attack_balance.h"

#include <algorithm>
#include <bit>

#include "fast_engine/position/attacks.h"

namespace m_shougi_ai::fast_engine {
namespace {

constexpr int owner_sign(CellCode cell) { return is_piece_of(cell, kFirst) ? 1 : -1; }

// [side][cell]: the signed pairs a channel of `side` onto a square makes with
// `cell` there.
inline constexpr BySide<std::array<std::int8_t, kCellCodeCount>> kChannelPair = [] {
  BySide<std::array<std::int8_t, kCellCodeCount>> table{};
  for (const Side side : kBothSides) {
    for (int cell = 0; cell < kCellCodeCount; ++cell) {
      const int pair = attacks_piece(static_cast<CellCode>(cell), side);
      table[side][cell] = static_cast<std::int8_t>(side == kFirst ? pair : -pair);
    }
  }
  return table;
}();

// [next][cell]: the directions from a square in which the piece `cell`, met
// first in that direction right next to the square (next = 1) or further
// away (0), reaches the square; walls reach nothing.
inline constexpr std::array<std::array<DirectionMask, kCellCodeCount>, 2> kReachesFrom = [] {
  std::array<std::array<DirectionMask, kCellCodeCount>, 2> table{};
  for (int cell = 0; cell < kCellCodeCount; ++cell) {
    for (const Side side : kBothSides) {
      table[0][cell] |= kPieceMoves.reaches_from_afar[side][cell];
      table[1][cell] |= kPieceMoves.reaches_from_next[side][cell];
    }
  }
  return table;
}();

// [cell]: what the first piece met from a square in some direction tells,
// one byte a field, each a mask of directions: those in which it reaches the
// square from right next to it (byte 0) or from further away (byte 1: its
// slides), and in every direction whether side 1 (byte 2) or side 2 (byte 3)
// makes a pair with it and whether it is side 1's (byte 4). Walls tell
// nothing. The fields of direction i are bit i of every byte.
inline constexpr std::array<std::uint64_t, kCellCodeCount> kCellSurvey = [] {
  std::array<std::uint64_t, kCellCodeCount> table{};
  auto every_direction = [](bool yes) -> std::uint64_t { return yes ? 0xff : 0; };
  for (int code = 0; code < kCellCodeCount; ++code) {
    const auto cell = static_cast<CellCode>(code);
    table[code] = std::uint64_t{kReachesFrom[1][cell]} | std::uint64_t{kReachesFrom[0][cell]} << 8 |
                  every_direction(attacks_piece(cell, kFirst)) << 16 |
                  every_direction(attacks_piece(cell, kSecond)) << 24 |
                  every_direction(is_piece_of(cell, kFirst)) << 32;
  }
  return table;
}();

inline constexpr std::array<std::uint8_t, 256> kBitCount = [] {
  std::array<std::uint8_t, 256> table{};
  for (int mask = 0; mask < 256; ++mask) {
    table[mask] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(mask)));
  }
  return table;
}();

// A mask of directions turned half a circle: bit i names the opposite of direction i.
constexpr unsigned turned(unsigned directions) {
  return ((directions << 4) | (directions >> 4)) & 0xff;
}

// The first pieces in the eight directions from a square, as direction
// masks, read without branches (arrivals and departures go through all eight
// directions and what they meet follows no pattern): those whose channel
// reaches the square, those that slide on past it, those of side 1, and
// what a piece standing there hits (SquareTargets).
struct LineSurvey {
  unsigned reaching;
  unsigned sliding;
  unsigned first;
  SquareTargets targets;
};

LineSurvey survey_lines(const ByPadded<CellCode>& cells, PaddedSquare square,
                        const LineEnds& ends) {
  std::uint64_t fields = 0;  // direction i's fields from the cell met in direction i
  unsigned next = 0;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const PaddedSquare met = ends.end[direction];
    fields |= kCellSurvey[cells[met]] & (std::uint64_t{0x0101010101} << direction);
    next |= static_cast<unsigned>(met == square + kDirections[direction]) << direction;
  }
  const auto field = [fields](int byte) {
    return static_cast<unsigned>(fields >> 8 * byte) & 0xff;
  };
  // A piece that reaches the square from afar reaches it from next to it too.
  return {
      field(1) | (field(0) & next), field(1), field(4),
      SquareTargets{static_cast<std::uint8_t>(next),
                    {{static_cast<std::uint8_t>(field(2)), static_cast<std::uint8_t>(field(3))}}}};
}

// The signed pairs of the slides that run through the square, as they stand
// with it empty: each hits the first piece beyond it, met in the opposite direction.
std::int32_t pairs_sliding_through(const LineSurvey& survey) {
  const unsigned first_hits = turned(survey.targets.pairs[kFirst]);
  const unsigned second_hits = turned(survey.targets.pairs[kSecond]);
  return kBitCount[survey.sliding & survey.first & first_hits] -
         kBitCount[survey.sliding & ~survey.first & second_hits];
}

// The channels onto the square by side, knight's jumps included.
BySide<int> channels_onto(const Position& position, PaddedSquare square, const LineSurvey& survey) {
  return {{kBitCount[survey.reaching & survey.first] + knight_attackers(position, square, kFirst),
           kBitCount[survey.reaching & ~survey.first & 0xff] +
               knight_attackers(position, square, kSecond)}};
}

// The signed pairs the piece `cell` makes standing on `square` among
// `cells`, where `targets` are what it hits there (piece_pairs without the
// walk). Inline: a handful of lookups, asked for two or three times a move.
[[gnu::always_inline]] inline int pairs_on_targets(const ByPadded<CellCode>& cells, CellCode cell,
                                                   PaddedSquare square,
                                                   const SquareTargets& targets) {
  const Side side = owner_of(cell);
  const unsigned hit = targets.pairs[side];
  int pairs = kBitCount[kPieceMoves.steps[cell] & targets.next & hit] +
              kBitCount[kPieceMoves.slides[cell] & hit];
  if (kind_of(cell) == kKnight) {
    pairs += attacks_piece(cells[square + kKnightJumps[side][0]], side) +
             attacks_piece(cells[square + kKnightJumps[side][1]], side);
  }
  return owner_sign(cell) * pairs;
}

// The signed pairs the piece `cell` makes standing on `square` among `cells`,
// where `ends` are the line ends from that square.
int piece_pairs(const ByPadded<CellCode>& cells, CellCode cell, PaddedSquare square,
                const LineEnds& ends) {
  const Side side = owner_of(cell);
  int pairs = 0;
  for_each_channel(
      cell, square, [&](int direction) { return ends.end[direction]; },
      [&](PaddedSquare target, int) { pairs += attacks_piece(cells[target], side); });
  return owner_sign(cell) * pairs;
}

// Whether the piece on `attacker`, met first from `square` in direction
// `direction`, reaches `square` (or passes it) by stepping or sliding back.
bool reaches_back(CellCode cell, PaddedSquare attacker, PaddedSquare square, int direction,
                  bool& slides) {
  const int back = opposite_direction(direction);
  slides = (kPieceMoves.slides[cell] >> back) & 1;
  return slides ||
         (attacker == square + kDirections[direction] && ((kPieceMoves.steps[cell] >> back) & 1));
}

// What leaving `origin` does to the channel of the first piece in `direction`
// from it: the channel stops hitting the leaving piece and, sliding, goes on
// to what lies beyond.
std::int32_t departure_channel(const ByPadded<CellCode>& cells, PaddedSquare origin, int direction,
                               const LineEnds& from_ends) {
  const PaddedSquare attacker = from_ends.end[direction];
  const CellCode cell = cells[attacker];
  bool slides;
  if (cell == kWall || !reaches_back(cell, attacker, origin, direction, slides)) return 0;
  const Side side = owner_of(cell);
  const int found =
      slides ? attacks_piece(cells[from_ends.end[opposite_direction(direction)]], side) : 0;
  return owner_sign(cell) * (found - attacks_piece(cells[origin], side));
}

// The channel onto `destination` of the first piece in `direction` from it:
// whether there is one, the side it belongs to and what it hit before.
struct ArrivingChannel {
  bool exists = false;
  Side side = kFirst;
  CellCode old_target = kEmptyCell;
};

ArrivingChannel arriving_channel(const ByPadded<CellCode>& cells, PaddedSquare destination,
                                 int direction, const LineEnds& to_ends) {
  const PaddedSquare attacker = to_ends.end[direction];
  const CellCode cell = cells[attacker];
  bool slides;
  ArrivingChannel channel;
  if (cell == kWall || !reaches_back(cell, attacker, destination, direction, slides))
    return channel;
  const CellCode resident = cells[destination];
  channel.exists = true;
  channel.side = owner_of(cell);
  channel.old_target = resident == kEmptyCell && slides
                           ? cells[to_ends.end[opposite_direction(direction)]]
                           : resident;
  return channel;
}

// The signed pairs a channel of `side` onto a square makes with `target` there.
std::int32_t channel_pair(Side side, CellCode target) { return kChannelPair[side][target]; }

}  // namespace

std::int32_t count_attack_balance(const Position& position) {
  std::int32_t balance = 0;
  for (const Side side : kBothSides) {
    for (int i = 0; i < position.piece_count[side]; ++i) {
      const PaddedSquare square = position.piece_squares[side][i];
      balance += piece_pairs(position.cells, position.cells[square], square,
                             scan_line_ends(position.lines, square));
    }
  }
  return balance;
}

std::int32_t departure_change(const Position& position, PaddedSquare origin,
                              const LineEnds& from_ends) {
  const ByPadded<CellCode>& cells = position.cells;
  const CellCode leaving = cells[origin];
  const LineSurvey survey = survey_lines(cells, origin, from_ends);
  // A channel onto the origin stops hitting the leaving piece and, sliding,
  // goes on to what lies beyond.
  const BySide<int> channels = channels_onto(position, origin, survey);
  return pairs_sliding_through(survey) - channels[kFirst] * channel_pair(kFirst, leaving) -
         channels[kSecond] * channel_pair(kSecond, leaving) -
         pairs_on_targets(cells, leaving, origin, survey.targets);
}

void all_departure_changes(const Position& position, ByPadded<std::int32_t>& departures,
                           Side stepping_side, ByPadded<std::uint8_t>& step_channels) {
  const ByPadded<CellCode>& cells = position.cells;
  std::fill(std::begin(step_channels), std::end(step_channels), 0);
  for (const Side side : kBothSides) {
    for (int i = 0; i < position.piece_count[side]; ++i) {
      departures[position.piece_squares[side][i]] = 0;
    }
  }
  // Each channel of the piece on `square` onto `target`: the piece loses the
  // pair it makes there, and so does the piece on the target when it leaves.
  auto channel = [&](PaddedSquare square, Side side, PaddedSquare target) {
    const std::int32_t pair = channel_pair(side, cells[target]);
    departures[square] -= pair;
    departures[target] -= pair;
  };
  for (const Side side : kBothSides) {
    for (int i = 0; i < position.piece_count[side]; ++i) {
      const PaddedSquare square = position.piece_squares[side][i];
      auto slide_end = [&](int direction) {
        return first_occupied(position.lines, square, direction);
      };
      for_each_channel(
          cells[square], square, slide_end, [&](PaddedSquare target, int slide_direction) {
            channel(square, side, target);
            if (slide_direction < 0) {
              step_channels[target] += side == stepping_side;
              return;
            }
            if (cells[target] == kWall) return;
            // With the target gone the slide runs on to what lies beyond it.
            departures[target] +=
                channel_pair(side, cells[first_occupied(position.lines, target, slide_direction)]);
          });
    }
  }
}

ArrivalTerms arrival_terms(const Position& position, PaddedSquare destination,
                           const LineEnds& to_ends) {
  const ByPadded<CellCode>& cells = position.cells;
  const CellCode resident = cells[destination];
  const LineSurvey survey = survey_lines(cells, destination, to_ends);
  const BySide<int> channels = channels_onto(position, destination, survey);
  // The channels hit the resident or, onto an empty square, sliding ones hit
  // what lies beyond it.
  const std::int32_t before = (resident == kEmptyCell) * pairs_sliding_through(survey) +
                              channels[kFirst] * channel_pair(kFirst, resident) +
                              channels[kSecond] * channel_pair(kSecond, resident);
  ArrivalTerms terms;
  terms.before = before;
  terms.channels = {
      {static_cast<std::int8_t>(channels[kFirst]), static_cast<std::int8_t>(channels[kSecond])}};
  terms.targets = survey.targets;
  // An empty square moves nothing and makes no pair.
  terms.resident_pairs =
      static_cast<std::int16_t>(pairs_on_targets(cells, resident, destination, terms.targets));
  return terms;
}

std::int32_t arrival_change(const Position& position, PaddedSquare destination, CellCode placed,
                            const ArrivalTerms& terms) {
  const Side enemy = other(owner_of(placed));
  const std::int32_t placed_pairs =
      pairs_on_targets(position.cells, placed, destination, terms.targets);
  const std::int32_t now_attacked = kind_of(placed) == kKing ? 0 : terms.channels[enemy];
  return placed_pairs - terms.resident_pairs + (enemy == kFirst ? now_attacked : -now_attacked) -
         terms.before;
}

std::int32_t board_move_correction(const Position& position, PaddedSquare origin,
                                   PaddedSquare destination, CellCode placed,
                                   const LineEnds& from_ends, const LineEnds& to_ends) {
  const ByPadded<CellCode>& cells = position.cells;
  const CellCode moved = cells[origin];
  const CellCode resident = cells[destination];
  const Side mover = owner_of(moved);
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
  if (own.exists)
    correction -= channel_pair(own.side, placed) - channel_pair(own.side, own.old_target);
  // Seen from the origin, the piece toward the destination is the captured one
  // (its pairs go with it) or one beyond it (counted from the destination).
  correction -= departure_channel(cells, origin, toward, from_ends);
  // A slider behind the origin now stops on the placed piece.
  const PaddedSquare behind = from_ends.end[back];
  const CellCode behind_cell = cells[behind];
  bool slides;
  if (behind_cell != kWall && reaches_back(behind_cell, behind, origin, back, slides) && slides) {
    const Side side = owner_of(behind_cell);
    correction += channel_pair(side, placed) - channel_pair(side, cells[from_ends.end[toward]]);
  }
  // The placed piece sliding back through the emptied origin.
  if ((kPieceMoves.slides[placed] >> back) & 1) {
    correction += channel_pair(mover, cells[from_ends.end[back]]) - channel_pair(mover, moved);
  }
  return correction;
}

std::int32_t attack_balance_change(const Position& position, PaddedSquare origin,
                                   PaddedSquare destination, CellCode placed) {
  const LineEnds to_ends = scan_line_ends(position.lines, destination);
  std::int32_t change =
      arrival_change(position, destination, placed, arrival_terms(position, destination, to_ends));
  if (origin == kNoPaddedSquare) return change;
  const LineEnds from_ends = scan_line_ends(position.lines, origin);
  return change + departure_change(position, origin, from_ends) +
         board_move_correction(position, origin, destination, placed, from_ends, to_ends);
}

}  // namespace m_shougi_ai::fast_engine
