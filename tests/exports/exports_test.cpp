// The exported boundary: contract violations get 0, the origin must hold a
// piece of the mover, any 32-bit cell values are answered without undefined
// behaviour, and no entry point writes to its arrays.
#include <gtest/gtest.h>

#include <climits>

#include "shougi_ai.h"
#include "support/test_positions.h"

namespace m_shougi_ai::testing {
namespace {

// Each call breaks one rule and keeps its other arguments valid, so a zero can only come from the
// broken argument. The closing block repeats calls with everything valid and expects 1.
TEST(Exports, ArgumentsOutsideTheContractAnswerZero) {
  const Board start = start_board();
  Hand hand{};
  hand[hand_slot(1, kGold)] = 1;
  hand[hand_slot(2, kGold)] = 1;
  // Player 2's king on 4 is mated: the gold on 13 gives check from the next square and is guarded
  // by the pawn on 22, it also covers 12 and 14, and the king's own pawns fill 3 and 5. No drop
  // can come between, so the gold in player 2's hand does not help.
  const Board mated = board_with({{4, -8}, {13, 5}, {22, 1}, {3, -1}, {5, -1}, {76, 8}});
  // The rook on 4 looks down the open column to the king on 76, so player 1 is in check.
  const Board checked = board_with({{76, 8}, {4, -7}, {0, -8}});
  for (int player : {0, 3, -1, 9, INT_MIN, INT_MAX}) {
    EXPECT_EQ(get_legal_moves(start.data(), 61, 52, player), 0) << player;
    EXPECT_EQ(check_king_safety(checked.data(), player), 0) << player;
    EXPECT_EQ(calc_can_drop(start.data(), 40, player, kGold), 0) << player;
    EXPECT_EQ(check_win_status(mated.data(), player, hand.data()), 0) << player;
    EXPECT_EQ(get_best_move(start.data(), hand.data(), player, 2, 1), 0) << player;
  }
  // Squares run from 0 to 80, so -1 and 81 are the nearest values outside on either side.
  for (int square : {-1, 81, INT_MIN, INT_MAX}) {
    EXPECT_EQ(get_legal_moves(start.data(), square, 52, 1), 0) << square;
    EXPECT_EQ(get_legal_moves(start.data(), 61, square, 1), 0) << square;
    EXPECT_EQ(calc_can_drop(start.data(), square, 1, kGold), 0) << square;
  }
  // Droppable kinds are 1 to 7. Both neighbours of that range are tried, and 8 is the king, which
  // is never held in hand.
  for (int kind : {0, 8, 11, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(calc_can_drop(start.data(), 40, 1, kind), 0) << kind;
  }
  EXPECT_EQ(get_legal_moves(nullptr, 61, 52, 1), 0);
  EXPECT_EQ(check_king_safety(nullptr, 1), 0);
  EXPECT_EQ(calc_can_drop(nullptr, 40, 1, kGold), 0);
  EXPECT_EQ(check_win_status(nullptr, 2, hand.data()), 0);
  EXPECT_EQ(check_win_status(mated.data(), 2, nullptr), 0);
  EXPECT_EQ(get_best_move(nullptr, hand.data(), 1, 2, 1), 0);
  EXPECT_EQ(get_best_move(start.data(), nullptr, 1, 2, 1), 0);

  // The same positions inside the contract, so that the zeros above mean something.
  EXPECT_EQ(get_legal_moves(start.data(), 61, 52, 1), 1);
  EXPECT_EQ(check_king_safety(checked.data(), 1), 1);
  EXPECT_EQ(calc_can_drop(start.data(), 40, 1, kGold), 1);
  EXPECT_EQ(check_win_status(mated.data(), 2, hand.data()), 1);
}

TEST(Exports, OnlyAPieceOfTheMoverCanMove) {
  // The pawn on 58 stands between the rook on 4 and the king on 76, all in column 4. Stepping to
  // 49 keeps the line blocked, which is why that move is still legal.
  const Board board = board_with({{76, 8}, {4, -7}, {58, 1}, {0, -8}});
  EXPECT_EQ(get_legal_moves(board.data(), 30, 4, 1), 0);   // empty origin onto the checker
  EXPECT_EQ(get_legal_moves(board.data(), 4, 13, 1), 0);   // the other side's rook
  EXPECT_EQ(get_legal_moves(board.data(), 58, 49, 1), 1);  // the pinned pawn keeps to its column
  EXPECT_EQ(get_legal_moves(board.data(), 76, 75, 1), 1);
}

// Cells drawn from the whole 32-bit range, with the extremes and the
// no-piece codes over-represented, plus a king per side most of the time.
Position random_garbage_position(std::mt19937& rng) {
  // INT_MIN has no positive counterpart in 32 bits, so code that negates a cell or takes its
  // absolute value would overflow on it. The entries 8 and -8 can put extra kings on the board.
  static constexpr Cell kSpecial[] = {0,           0,        0,   0,  9,   -9,      10,
                                      -10,         15,       -15, 18, -18, INT_MIN, INT_MAX,
                                      INT_MIN + 1, -INT_MAX, 8,   -8, 17,  -17};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kSpecial)) - 1);
  std::uniform_int_distribution<Cell> any(INT_MIN, INT_MAX);
  std::uniform_int_distribution<int> kind(-17, 17);
  std::uniform_int_distribution<int> percent(0, 99);
  Position position;
  for (Cell& cell : position.board) {
    const int roll = percent(rng);
    // Out of 100 rolls, 55 leave the cell empty, 20 give a code from -17 to 17, 15 take a special
    // value and 10 any 32-bit number; a roll of 80, for instance, picks from kSpecial.
    cell = roll < 55 ? 0 : roll < 75 ? kind(rng) : roll < 90 ? kSpecial[pick(rng)] : any(rng);
  }
  for (Cell& count : position.hand) count = percent(rng) < 70 ? percent(rng) % 3 : any(rng);
  // The two kings are drawn from separate halves of the board, so the second cannot overwrite the
  // first. The remaining positions may have no king at all, or several.
  if (percent(rng) < 80) {
    position.board[std::uniform_int_distribution<int>(0, 40)(rng)] = kKing;
    position.board[std::uniform_int_distribution<int>(41, 80)(rng)] = -kKing;
  }
  position.side_to_move = percent(rng) < 50 ? kPlayer1 : kPlayer2;
  return position;
}

TEST(Exports, AnyCellValuesAreAnsweredAndLeftUntouched) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> any_square(0, kBoardCells - 1);
  std::uniform_int_distribution<int> any_kind(1, 7);
  for (int i = 0; i < 300; ++i) {
    const Position p = random_garbage_position(rng);
    const Position before = p;
    const Cell* board = p.board.data();
    const Cell* hand = p.hand.data();
    for (int player : {kPlayer1, kPlayer2}) {
      for (int probe = 0; probe < 20; ++probe) {
        const int legal = get_legal_moves(board, any_square(rng), any_square(rng), player);
        ASSERT_TRUE(legal == 0 || legal == 1);
        const int drop = calc_can_drop(board, any_square(rng), player, any_kind(rng));
        ASSERT_TRUE(drop == 0 || drop == 1);
      }
      const int attacked = check_king_safety(board, player);
      ASSERT_TRUE(attacked == 0 || attacked == 1);
      const int status = check_win_status(board, player, hand);
      // A non-zero status is the number of the winner, which can only be the opponent of the
      // player asked about: 2 for player 1, 1 for player 2.
      ASSERT_TRUE(status == 0 || status == (player == kPlayer1 ? 2 : 1));
    }
    // The search costs more than the other questions, so it runs on 30 of the 300 positions and
    // only at depth 1. Its answer is not checked; the call has to return and leave the arrays
    // alone.
    if (i % 10 == 0) get_best_move(board, hand, p.side_to_move, 2, 1);
    ASSERT_EQ(p.board, before.board);
    ASSERT_EQ(p.hand, before.hand);
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
