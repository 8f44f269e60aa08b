// The movement test on the patterns of each piece, edges and odd codes.
#include <gtest/gtest.h>

#include "support/rules_helpers.h"

namespace m_shougi_ai::testing {
namespace {

using Squares = std::vector<int>;

// `reachable` must be in ascending order, because reachable_squares scans from 0 to 80 and the
// vectors are compared directly. `name` appears only in failure messages; the generated test names
// use the case index, as gtest does not accept spaces in them.
struct ReachCase {
  const char* name;
  Board board;
  int from;
  int player;
  Squares reachable;
};

class MovementReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(MovementReach, ReachesExactlyTheListedSquares) {
  const ReachCase& c = GetParam();
  EXPECT_EQ(reachable_squares(c.board, c.from, c.player), c.reachable) << c.name;
}

// The expected answer for codes without a movement pattern on an otherwise empty board: every
// square except the one they stand on.
Squares all_but(int excluded) {
  Squares squares;
  for (int s = 0; s < kBoardCells; ++s)
    if (s != excluded) squares.push_back(s);
  return squares;
}

// Forward is -9 for side 1 and +9 for side 2. No case needs a king on the board, since the
// movement test looks at patterns and blockers and not at checks. The edge cases guard against
// index arithmetic crossing a row end: from 36, in column 0, a knight jump to 36 - 19 = 17 would
// land in column 8, so only 19 is left. From 44, in column 8, 44 - 17 = 27 would land in column 0,
// so only 25 is left. For sliding pieces, a blocker of the mover's side is excluded from the list,
// while an enemy blocker is included and ends the line.
INSTANTIATE_TEST_SUITE_P(
    Pieces, MovementReach,
    ::testing::
        Values(
            ReachCase{"side 1 pawn", board_with({{58, 1}}), 58, 1, {49}},
            ReachCase{"side 2 pawn", board_with({{22, -1}}), 22, 2, {31}},
            ReachCase{
                "side 1 knight jumps", board_with({{76, 3}, {67, 1}, {66, -1}}), 76, 1, {57, 59}},
            ReachCase{"side 2 knight", board_with({{4, -3}}), 4, 2, {21, 23}},
            ReachCase{"knight on column 0 does not wrap", board_with({{36, 3}}), 36, 1, {19}},
            ReachCase{"knight on column 8 does not wrap", board_with({{44, 3}}), 44, 1, {25}},
            ReachCase{"side 1 silver", board_with({{40, 4}}), 40, 1, {30, 31, 32, 48, 50}},
            ReachCase{"side 2 silver", board_with({{40, -4}}), 40, 2, {30, 32, 48, 49, 50}},
            ReachCase{"side 1 gold", board_with({{40, 5}}), 40, 1, {30, 31, 32, 39, 41, 49}},
            ReachCase{"side 2 gold", board_with({{40, -5}}), 40, 2, {31, 39, 41, 48, 49, 50}},
            ReachCase{"promoted pawn moves like gold",
                      board_with({{40, 11}}),
                      40,
                      1,
                      {30, 31, 32, 39, 41, 49}},
            ReachCase{"promoted silver moves like gold",
                      board_with({{40, -14}}),
                      40,
                      2,
                      {31, 39, 41, 48, 49, 50}},
            ReachCase{"lance on open column",
                      board_with({{76, 2}}),
                      76,
                      1,
                      {4, 13, 22, 31, 40, 49, 58, 67}},
            ReachCase{"lance stops at own piece", board_with({{76, 2}, {49, 1}}), 76, 1, {58, 67}},
            ReachCase{"lance captures enemy", board_with({{76, 2}, {49, -1}}), 76, 1, {49, 58, 67}},
            ReachCase{"rook blocked both ways",
                      board_with({{40, 7}, {31, 1}, {42, 1}}),
                      40,
                      1,
                      {36, 37, 38, 39, 41, 49, 58, 67, 76}},
            ReachCase{"rook captures blockers",
                      board_with({{40, 7}, {31, -1}, {42, -1}}),
                      40,
                      1,
                      {31, 36, 37, 38, 39, 41, 42, 49, 58, 67, 76}},
            ReachCase{"dragon alone", board_with({{40, 17}}), 40, 1, {4,  13, 22, 30, 31, 32, 36,
                                                                      37, 38, 39, 41, 42, 43, 44,
                                                                      48, 49, 50, 58, 67, 76}},
            ReachCase{"dragon with blockers",
                      board_with({{40, 17}, {22, -1}, {38, 1}}),
                      40,
                      1,
                      {22, 30, 31, 32, 39, 41, 42, 43, 44, 48, 49, 50, 58, 67, 76}},
            ReachCase{"horse alone", board_with({{40, 16}}), 40, 1, {0,  8,  10, 16, 20, 24, 30,
                                                                     31, 32, 39, 41, 48, 49, 50,
                                                                     56, 60, 64, 70, 72, 80}},
            ReachCase{"bishop blocked",
                      board_with({{40, 6}, {30, -1}, {50, 1}}),
                      40,
                      1,
                      {8, 16, 24, 30, 32, 48, 56, 64, 72}},
            ReachCase{"king", board_with({{40, 8}}), 40, 1, {30, 31, 32, 39, 41, 48, 49, 50}},
            ReachCase{"direction comes from the side, not the sign",
                      board_with({{40, -3}}),
                      40,
                      1,
                      {21, 23}},
            ReachCase{"empty origin reaches everything", board_with({}), 40, 1, all_but(40)},
            ReachCase{"code -9 tested for side 2", board_with({{40, -9}}), 40, 2, all_but(40)},
            ReachCase{"INT_MIN moves like no piece", board_with({{40, INT32_MIN}}), 40, 1,
                      all_but(40)},
            ReachCase{"INT_MAX moves like no piece", board_with({{40, INT32_MAX}, {41, 5}}), 40, 1,
                      [] {
                        // The gold on 41 belongs to the mover, so that square is refused even to a
                        // piece without a pattern. The list is built in a lambda called on the
                        // spot, because std::erase needs a named vector to change.
                        Squares s = all_but(40);
                        std::erase(s, 41);
                        return s;
                      }()}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The check for an own piece on the destination has to come out the same whatever stands on the
// origin, including the empty code 0 and the codes 9 and 20 that have no pattern.
TEST(Movement, OwnDestinationRefusedForEveryKindOtherSideAllowed) {
  for (Cell kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 17, 20}) {
    // A gold one step ahead of each piece: for side 1 moving up from 49 to 40.
    const Board own = board_with({{49, kind}, {40, 5}});
    // Square 40 holds side 1's own gold, so even pieces whose pattern includes the step are
    // refused.
    EXPECT_EQ(calc_can_move(own.data(), 49, 40, 1), 0) << kind;
    const Board enemy = board_with({{49, kind}, {40, -5}});
    // With an enemy gold on 40 the pattern decides. Knight and bishop cannot step straight ahead,
    // so they expect 0. The others, including the patternless codes, expect 1. The conditional
    // operator applies to both comparisons together.
    EXPECT_EQ(calc_can_move(enemy.data(), 49, 40, 1), kind == kKnight || kind == kBishop ? 0 : 1)
        << kind;
  }
}

// Codes such as 0, -9 and 20 may go to any other square, so no pattern would rule out staying put;
// the refusal has to be a rule of its own. It is asked for both sides, whatever the sign of the
// piece.
TEST(Movement, SameSquareNeverMoves) {
  for (Cell kind : {0, 1, 8, 17, -9, 20}) {
    const Board board = board_with({{40, kind}});
    EXPECT_EQ(calc_can_move(board.data(), 40, 40, 1), 0);
    EXPECT_EQ(calc_can_move(board.data(), 40, 40, 2), 0);
  }
}

// The squares are the two side neighbours 39 and 41, one and two steps back at 49 and 58, and the
// far ends of the row at 36 and 44. The board is otherwise empty, so the refusals come from the
// pattern and not from blockers.
TEST(Movement, LanceNeverMovesBackwardOrSideways) {
  const Board board = board_with({{40, 2}});
  for (int to : {39, 41, 49, 58, 36, 44})
    EXPECT_EQ(calc_can_move(board.data(), 40, to, 1), 0) << to;
}

}  // namespace
}  // namespace m_shougi_ai::testing
