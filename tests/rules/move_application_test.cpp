// Successor positions: moves, captures to hand, compulsory promotion, drops.
#include <gtest/gtest.h>

#include "support/rules_helpers.h"

namespace m_shougi_ai::testing {
namespace {

// Holds both outputs of make_move, so a test can check the board and the hand from one call.
struct Applied {
  Board board{};
  Hand hand{};
};

// A `from` of kNoSquare makes a drop of `kind`; board moves in these tests pass 0 as `kind`. The
// results go into fresh arrays, so the inputs stay available for comparison.
Applied apply(const Board& board, const Hand& hand, int from, int to, int kind, int player) {
  Applied after;
  make_move(board.data(), hand.data(), from, to, kind, player, after.board.data(),
            after.hand.data());
  return after;
}

struct PromotionCase {
  const char* name;
  int from;
  Cell piece;
  int to;
  int player;
  Cell arrives_as;
};

// Rows are square / 9. Side 1 promotes on reaching rows 0 to 2 (squares 0 to 26), side 2 on
// reaching rows 6 to 8 (54 to 80). The silver going 20 to 28 ends in row 3 and stays 4, though it
// started inside the zone, while 28 to 20 ends in row 2 and becomes 14.
TEST(MakeMove, PromotionDependsOnTheDestinationRowOnly) {
  const PromotionCase cases[] = {
      {"pawn one step", 58, 1, 49, 1, 1},
      {"pawn into row 2", 27, 1, 18, 1, 11},
      {"silver leaving the zone", 20, 4, 28, 1, 4},
      {"silver entering the zone", 28, 4, 20, 1, 14},
      {"side 2 knight into row 6", 37, -3, 56, 2, -13},
      {"side 2 gold stays gold", 58, -5, 67, 2, -5},
      {"promoted piece stays", 27, 11, 18, 1, 11},
      {"king never promotes", 31, 8, 22, 1, 8},
      {"sign comes from the mover", 40, -7, 13, 1, 17},
      {"code 9 keeps its code", 40, 9, 13, 1, 9},
      {"INT_MIN moved by side 2 stays INT_MIN", 40, INT32_MIN, 58, 2, INT32_MIN},
  };
  for (const PromotionCase& c : cases) {
    const Applied after = apply(board_with({{c.from, c.piece}}), Hand{}, c.from, c.to, 0, c.player);
    EXPECT_EQ(after.board[c.to], c.arrives_as) << c.name;
    EXPECT_EQ(after.board[c.from], 0) << c.name;
    EXPECT_EQ(after.hand, Hand{}) << c.name;
  }
}

// A captured piece loses its promotion before it is counted: taking -16 adds one to slot 6. The
// capturing bishop itself arrives as 16, because square 20 is in row 2.
TEST(MakeMove, CapturesGoToTheMoversHandDemoted) {
  const Applied horse = apply(board_with({{40, 6}, {20, -16}}), Hand{}, 40, 20, 0, 1);
  EXPECT_EQ(horse.hand[6], 1);
  EXPECT_EQ(horse.board[20], 16);

  // Side 2's slots lie 8 above side 1's, so the promoted pawn 11 goes back to kind 1 and is
  // counted in slot 9.
  const Applied tokin = apply(board_with({{40, -5}, {49, 11}}), Hand{}, 40, 49, 0, 2);
  EXPECT_EQ(tokin.hand[9], 1);

  const Applied king = apply(board_with({{40, 7}, {31, -8}}), Hand{}, 40, 31, 0, 1);
  EXPECT_EQ(king.hand, Hand{});

  const Applied own_piece = apply(board_with({{40, 7}, {31, 4}}), Hand{}, 40, 31, 0, 1);
  EXPECT_EQ(own_piece.hand[4], 1);  // whatever its sign

  // No piece kind promotes to 15, so this capture leaves the hand unchanged instead of adding a
  // gold.
  const Applied odd_code = apply(board_with({{40, 7}, {31, -15}}), Hand{}, 40, 31, 0, 1);
  EXPECT_EQ(odd_code.hand, Hand{});
}

// Slots 0 and 8 hold no droppable kind. Their odd values show that a drop changes the slot of the
// dropped kind and leaves its neighbours alone.
TEST(MakeMove, DropsTakeFromHandAndNeverPromote) {
  Hand hand{};
  hand[0] = 7;
  hand[3] = 1;
  hand[4] = 2;
  hand[8] = -3;
  const Applied knight = apply(Board{}, hand, kNoSquare, 30, kKnight, 1);
  EXPECT_EQ(knight.board[30], 3);
  EXPECT_EQ(knight.hand[3], 0);
  EXPECT_EQ(knight.hand[0], 7);
  EXPECT_EQ(knight.hand[8], -3);

  // Square 20 is inside side 1's promotion zone, where a board move would have turned the silver
  // into 14.
  const Applied silver = apply(Board{}, hand, kNoSquare, 20, kSilver, 1);
  EXPECT_EQ(silver.board[20], 4);

  const Applied side2 = apply(Board{}, Hand{}, kNoSquare, 60, kRook, 2);
  EXPECT_EQ(side2.board[60], -7);
  EXPECT_EQ(side2.hand[15], -1);  // nothing checks the hand
}

// Plain signed overflow is undefined in C++, so the wrap is pinned at both ends: a capture takes
// INT32_MAX up to INT32_MIN, and a side 2 drop takes INT32_MIN down to INT32_MAX.
TEST(MakeMove, HandCountsWrapInsteadOfOverflowing) {
  Hand hand{};
  hand[1] = INT32_MAX;
  hand[9] = INT32_MIN;
  const Applied capture = apply(board_with({{40, 7}, {31, -1}}), hand, 40, 31, 0, 1);
  EXPECT_EQ(capture.hand[1], INT32_MIN);
  const Applied drop = apply(Board{}, hand, kNoSquare, 31, kPawn, 2);
  EXPECT_EQ(drop.hand[9], INT32_MAX);
}

// One board move and one drop are applied, and their results discarded, so both paths through
// make_move are covered.
TEST(MakeMove, InputsAreOnlyRead) {
  const Board board = start_board();
  Hand hand{};
  hand[5] = 2;
  const Board board_before = board;
  const Hand hand_before = hand;
  apply(board, hand, 61, 52, 0, 1);
  apply(board, hand, kNoSquare, 40, kGold, 1);
  EXPECT_EQ(board, board_before);
  EXPECT_EQ(hand, hand_before);
}

}  // namespace
}  // namespace m_shougi_ai::testing
