// The static evaluation on worked positions, and its mirror symmetry.
#include <gtest/gtest.h>

#include "eval/evaluation.h"
#include "support/test_positions.h"

namespace m_shougi_ai::testing {
namespace {

// One position and the score it must get, counted as side 1's lead: a pawn and a rook in side 1's
// hand against two golds in side 2's give -5.
struct EvalCase {
  const char* name;
  // Cells run row by row from side 2's back row, nine to a row, so 76 is row 8, column 4. Positive
  // cells are side 1's, negative ones side 2's.
  Board board;
  Hand hand;
  int score;
};

// Slots not listed stay 0, and a slot listed twice keeps its last count. Side 2's slots lie 8
// above side 1's, so 13 is 8 + 5, side 2's gold.
Hand hand_with(std::initializer_list<std::pair<int, Cell>> slots) {
  Hand hand{};
  for (const auto& [slot, count] : slots) hand[slot] = count;
  return hand;
}

TEST(Evaluation, WorkedPositions) {
  const EvalCase cases[] = {
      {"start position", start_board(), Hand{}, 0},
      {"start position with hands", start_board(), hand_with({{1, 1}, {7, 1}, {13, 2}}), -5},
      {"slots 0 and 8 change nothing", start_board(),
       hand_with({{0, 99}, {8, -99}, {1, 1}, {7, 1}, {13, 2}}), -5},
      {"gold and pawn attack each other", board_with({{76, 8}, {40, 5}, {4, -8}, {31, -1}}), Hand{},
       30},
      {"rook attacks four pieces",
       board_with({{76, 8}, {44, 1}, {36, 3}, {13, 6}, {0, -8}, {40, -7}}), Hand{}, -337},
      {"shelter of gold and silver", board_with({{72, 8}, {73, 5}, {63, 4}, {8, -8}}), Hand{}, 70},
      {"first king in square order counts", board_with({{10, 8}, {76, 8}, {4, -8}}), Hand{}, -30},
      {"missing side 1 king", board_with({{4, -8}, {58, 1}}), Hand{}, -5010},
      {"no kings at all", board_with({{58, 1}}), Hand{}, 0},
      {"promoted pieces give no shelter",
       board_with({{76, 8}, {75, 14}, {77, 4}, {4, -8}, {3, -11}, {5, -5}}), Hand{}, 5},
      {"a no-piece code attacks everything", board_with({{76, 8}, {58, 1}, {4, -8}, {40, -20}}),
       Hand{}, -120},
  };
  for (const EvalCase& c : cases)
    EXPECT_EQ(evaluate_board(c.board.data(), c.hand.data()), c.score) << c.name;
}

TEST(Evaluation, PieceTerms) {
  struct Term {
    Board board;
    int kind;
    int square;
    int player;
    // Seen from the piece's owner, not from side 1: a well-placed rook is worth 5 to either
    // player.
    int value;
  };
  // Side 2's squares are side 1's turned round, s becoming 80 - s: the rook that earns nothing on
  // 22 matches side 2's on 58.
  const Term terms[] = {
      {board_with({{40, 7}}), kRook, 40, 1, 5},
      {board_with({{31, 7}}), kRook, 31, 1, 5},
      {board_with({{22, 7}}), kRook, 22, 1, 0},
      {board_with({{40, -7}}), kRook, 40, 2, 5},
      {board_with({{49, -7}}), kRook, 49, 2, 5},
      {board_with({{58, -7}}), kRook, 58, 2, 0},
      {board_with({{36, 3}}), kKnight, 36, 1, 8},
      {board_with({{45, 3}}), kKnight, 45, 1, 4},
      {board_with({{20, 2}}), kLance, 20, 1, 4},
      {board_with({{60, -2}}), kLance, 60, 2, 4},
      {board_with({{58, 1}}), kPawn, 58, 1, -10},
      {board_with({{67, 1}}), kPawn, 67, 1, 0},
      {board_with({{40, 8}, {31, -7}}), kKing, 40, 1, 0},  // an attacked king loses nothing
      {board_with({{40, 9}, {31, -7}, {49, -1}}), 9, 40, 1, -120},
  };
  for (const Term& t : terms) {
    EXPECT_EQ(get_pst_value(t.board.data(), t.kind, t.square, t.player), t.value)
        << t.kind << "@" << t.square;
  }
  // The king on 72 has a gold beside it and a silver in front. Side 2 has no king here and 3 is no
  // side, so both get the missing-king score.
  EXPECT_EQ(evaluate_king_safety(board_with({{72, 8}, {73, 5}, {63, 4}}).data(), 1), 30);
  EXPECT_EQ(evaluate_king_safety(board_with({{72, 8}}).data(), 2), -5000);
  EXPECT_EQ(evaluate_king_safety(board_with({{72, 8}}).data(), 3), -5000);
}

// The second hand swaps the sides' counts, and the start board is symmetric, so the scores must
// cancel. They are added as unsigned because wrapped scores cancel only modulo 2^32, and a signed
// sum could itself overflow.
TEST(Evaluation, HugeHandCountsWrapInsteadOfOverflowing) {
  const Hand hand = hand_with({{1, INT32_MAX}, {7, INT32_MIN}, {9, INT32_MIN}, {15, INT32_MAX}});
  const Hand mirrored_hand =
      hand_with({{9, INT32_MAX}, {15, INT32_MIN}, {1, INT32_MIN}, {7, INT32_MAX}});
  const std::int32_t score = evaluate_board(start_board().data(), hand.data());
  const std::int32_t mirrored_score = evaluate_board(start_board().data(), mirrored_hand.data());
  EXPECT_EQ(static_cast<std::uint32_t>(score) + static_cast<std::uint32_t>(mirrored_score), 0u);
}

TEST(Evaluation, MirroringNegatesTheScore) {
  // The fixed seed repeats the same draws on each run. Both generators share it, so an added draw
  // changes all later positions.
  std::mt19937 rng(3);
  for (int i = 0; i < 300; ++i) {
    const Position p =
        i % 2 ? random_sparse_position(rng, i % 15)
              : random_game_position(rng, std::uniform_int_distribution<int>(0, 90)(rng));
    const Position m = mirrored(p);
    ASSERT_EQ(evaluate_board(p.board.data(), p.hand.data()),
              -evaluate_board(m.board.data(), m.hand.data()));
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
