// Move lists in their fixed order, checkmate detection, and perft counts that
// pin the generator.
#include <gtest/gtest.h>

#include "support/rules_helpers.h"

namespace m_shougi_ai::testing {
namespace {

// Builds expected board moves; a drop_kind of 0 is what tells them apart from drops.
std::vector<Move> board_moves(std::initializer_list<std::pair<int, int>> pairs) {
  std::vector<Move> moves;
  for (const auto& [from, to] : pairs) moves.push_back({from, to, 0});
  return moves;
}

// The vectors are compared element by element, so order counts as well as content: origins ascend,
// and destinations ascend within each origin. Neither bishop appears, since its own pawns block it
// at the start.
TEST(MoveGeneration, StartPositionBothSidesInOrder) {
  const Board start = start_board();
  EXPECT_EQ(
      legal_moves(start, Hand{}, 1),
      board_moves({{54, 45}, {55, 46}, {56, 47}, {57, 48}, {58, 49}, {59, 50}, {60, 51}, {61, 52},
                   {62, 53}, {70, 65}, {70, 66}, {70, 67}, {70, 68}, {70, 69}, {70, 71}, {72, 63},
                   {74, 65}, {74, 66}, {75, 65}, {75, 66}, {75, 67}, {76, 66}, {76, 67}, {76, 68},
                   {77, 67}, {77, 68}, {77, 69}, {78, 68}, {78, 69}, {80, 71}}));
  EXPECT_EQ(
      legal_moves(start, Hand{}, 2),
      board_moves({{0, 9},   {2, 11},  {2, 12},  {3, 11},  {3, 12},  {3, 13},  {4, 12},  {4, 13},
                   {4, 14},  {5, 13},  {5, 14},  {5, 15},  {6, 14},  {6, 15},  {8, 17},  {10, 9},
                   {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15}, {18, 27}, {19, 28}, {20, 29},
                   {21, 30}, {22, 31}, {23, 32}, {24, 33}, {25, 34}, {26, 35}}));
  EXPECT_EQ(check_win_status(start.data(), 1, Hand{}.data()), 0);
  EXPECT_EQ(check_win_status(start.data(), 2, Hand{}.data()), 0);
}

// Side 1's king on 76 is checked down column 4 and boxed in by its own pieces.
Board boxed_king() {
  // The lances on 75 and 77 and the pawns on 66 and 68 fill four of the king's five neighbouring
  // squares. The fifth, 67, is on the rook's column, so stepping there stays in check.
  return board_with({{0, -8}, {4, -7}, {66, 1}, {68, 1}, {75, 2}, {77, 2}, {76, 8}});
}

// check_win_status returns the number of the winner, so 2 means side 1 is mated, and 0 means
// nobody has won. With an empty hand nothing can block the column; one gold can be dropped on any
// of the seven squares between rook and king.
TEST(CheckmateDetection, DropsCanSaveTheKing) {
  const Board board = boxed_king();
  EXPECT_EQ(check_win_status(board.data(), 1, Hand{}.data()), 2);

  Hand gold{};
  gold[kGold] = 1;
  EXPECT_EQ(check_win_status(board.data(), 1, gold.data()), 0);
  EXPECT_EQ(legal_moves(board, gold, 1), drops_of(kGold, {13, 22, 31, 40, 49, 58, 67}));

  // Drops are listed by kind first and by square second. Two rooks in hand still give one entry
  // per square, not two.
  Hand pawn_and_rooks{};
  pawn_and_rooks[kPawn] = 1;
  pawn_and_rooks[kRook] = 2;
  std::vector<Move> expected = drops_of(kPawn, {13, 22, 31, 40, 49, 58, 67});
  const std::vector<Move> rooks = drops_of(kRook, {13, 22, 31, 40, 49, 58, 67});
  expected.insert(expected.end(), rooks.begin(), rooks.end());
  EXPECT_EQ(legal_moves(board, pawn_and_rooks, 1), expected);

  // None of these counts can help side 1: slots 0 and 8 belong to no droppable kind, and the golds
  // are side 2's.
  Hand useless{};
  useless[0] = 5;
  useless[8] = 5;
  useless[hand_slot(2, kGold)] = 3;
  EXPECT_EQ(check_win_status(board.data(), 1, useless.data()), 2);
  EXPECT_TRUE(legal_moves(board, useless, 1).empty());
}

// The rook on 80 checks along row 8, and only squares 73 to 79 lie between it and the king. The
// pawns on 55 to 61 stand in those same seven columns, so a pawn drop would put a second one in a
// column. A lance has no such limit and can go on all seven.
TEST(CheckmateDetection, TwoPawnRuleBlocksEveryInterposition) {
  Board board = board_with({{72, 8}, {80, -7}, {63, 2}, {64, 3}, {0, -8}});
  for (int square = 55; square <= 61; ++square) board[square] = 1;
  Hand pawn{};
  pawn[kPawn] = 1;
  EXPECT_EQ(check_win_status(board.data(), 1, pawn.data()), 2);
  Hand lance{};
  lance[kLance] = 1;
  EXPECT_EQ(check_win_status(board.data(), 1, lance.data()), 0);
  EXPECT_EQ(legal_moves(board, lance, 1), drops_of(kLance, {73, 74, 75, 76, 77, 78, 79}));
}

// The rooks cover row 1 and column 1, and so the king's three exits 1, 9 and 10, but not square 0
// itself. A gold in hand can go on any of the 81 - 4 = 77 empty squares, in ascending order.
TEST(CheckmateDetection, NoMoveWithoutCheckIsNoLoss) {
  const Board board = board_with({{0, 8}, {17, -7}, {73, -7}, {80, -8}});
  EXPECT_TRUE(legal_moves(board, Hand{}, 1).empty());
  EXPECT_EQ(check_win_status(board.data(), 1, Hand{}.data()), 0);
  Hand gold{};
  gold[kGold] = 1;
  const std::vector<Move> drops = legal_moves(board, gold, 1);
  ASSERT_EQ(drops.size(), 77u);
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_LT(drops[i - 1].to, drops[i].to);
}

TEST(CheckmateDetection, OnlyTheNamedSideIsExamined) {
  // Side 2 is mated by the gold on 13 guarded by the pawn on 22; side 1 is not in check.
  const Board board = board_with({{4, -8}, {13, 5}, {22, 1}, {3, -1}, {5, -1}, {76, 8}});
  // The gold covers 12 and 14, and side 2's own pawns occupy 3 and 5. Taking the gold on 13 would
  // put the king on a square the pawn attacks.
  EXPECT_EQ(check_win_status(board.data(), 2, Hand{}.data()), 1);
  EXPECT_EQ(check_win_status(board.data(), 1, Hand{}.data()), 0);
}

// Side 1 still has a pawn and a rook that could move, but without a king the generator lists
// nothing for it.
TEST(CheckmateDetection, KinglessSideHasLostAndCannotMove) {
  const Board board = board_with({{4, -8}, {58, 1}, {40, 7}});
  EXPECT_EQ(check_win_status(board.data(), 1, Hand{}.data()), 2);
  EXPECT_TRUE(legal_moves(board, Hand{}, 1).empty());
}

// Counts the move sequences of exactly `depth` plies. At depth 1 the length of the list is the
// answer, so the last ply is never played out. The depth must be at least 1, since the recursion
// has no other base case than a position without moves.
std::uint64_t perft(const Board& board, const Hand& hand, int player, int depth) {
  MoveList moves;
  generate_all_legal_moves(board.data(), hand.data(), player, moves);
  if (depth == 1) return static_cast<std::uint64_t>(moves.move_count);
  std::uint64_t nodes = 0;
  // These buffers are reused for every move without being cleared, so make_move has to write every
  // cell and every count.
  Board next_board;
  Hand next_hand;
  for (int i = 0; i < moves.move_count; ++i) {
    make_move(board.data(), hand.data(), moves.from_list[i], moves.to_list[i], moves.drop_list[i],
              player, next_board.data(), next_hand.data());
    nodes += perft(next_board, next_hand, opponent_of(player), depth - 1);
  }
  return nodes;
}

// Promotion is compulsory here, so a move into the zone counts once, not as a promoting and a
// non-promoting move. The totals from depth 3 on are therefore lower than the usual shogi perft
// figures.
TEST(Perft, StartPosition) {
  const Board start = start_board();
  EXPECT_EQ(perft(start, Hand{}, 1, 1), 30u);
  EXPECT_EQ(perft(start, Hand{}, 1, 2), 900u);
  EXPECT_EQ(perft(start, Hand{}, 1, 3), 25440u);
  EXPECT_EQ(perft(start, Hand{}, 1, 4), 718565u);
}

// The separate suite name lets a gtest filter pick or leave out this slower count.
TEST(PerftLong, StartPositionDepth5) { EXPECT_EQ(perft(start_board(), Hand{}, 1, 5), 19778301u); }

}  // namespace
}  // namespace m_shougi_ai::testing
