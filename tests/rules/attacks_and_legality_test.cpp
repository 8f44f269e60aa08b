// King safety, attack counts and the legality of single board moves.
#include <gtest/gtest.h>

#include "support/rules_helpers.h"

namespace m_shougi_ai::testing {
namespace {

// The player is the side whose king is examined, 1 or 2, and attacked is the expected answer, 1 or
// 0. Positive cells are side 1's pieces and negative ones side 2's.
struct KingCase {
  const char* name;
  Board board;
  int player;
  int attacked;
};

TEST(KingSafety, Table) {
  // Squares 4, 40 and 76 lie in the middle column, at its top, centre and bottom, so a piece on 40
  // stands between rook and king. An enemy piece there blocks only if it cannot reach 76 itself: a
  // pawn, silver or gold blocks, a lance or rook gives check. In the pinned case the gold on 67
  // shields its own king on 63 from the rook on 71 and still counts as an attacker.
  const KingCase cases[] = {
      {"rook down an open column", board_with({{76, 8}, {4, -7}}), 1, 1},
      {"own pawn blocks", board_with({{76, 8}, {4, -7}, {40, 1}}), 1, 0},
      {"own gold blocks", board_with({{76, 8}, {4, -7}, {40, 5}}), 1, 0},
      {"own rook blocks", board_with({{76, 8}, {4, -7}, {40, 7}}), 1, 0},
      {"enemy pawn blocks", board_with({{76, 8}, {4, -7}, {40, -1}}), 1, 0},
      {"enemy silver blocks", board_with({{76, 8}, {4, -7}, {40, -4}}), 1, 0},
      {"enemy gold blocks", board_with({{76, 8}, {4, -7}, {40, -5}}), 1, 0},
      {"enemy lance attacks itself", board_with({{76, 8}, {4, -7}, {40, -2}}), 1, 1},
      {"enemy rook attacks itself", board_with({{76, 8}, {4, -7}, {40, -7}}), 1, 1},
      {"enemy dragon attacks itself", board_with({{76, 8}, {4, -7}, {40, -17}}), 1, 1},
      {"knight check", board_with({{76, 8}, {57, -3}}), 1, 1},
      {"knight not checking", board_with({{76, 8}, {58, -3}}), 1, 0},
      {"side 2 lance only moves down", board_with({{40, 8}, {76, -2}}), 1, 0},
      {"gold in front", board_with({{40, 8}, {30, -5}}), 1, 1},
      {"gold diagonally behind cannot", board_with({{40, 8}, {48, -5}}), 1, 0},
      {"only the first king is examined", board_with({{10, 8}, {70, 8}, {61, -1}}), 1, 0},
      {"missing king counts as attacked", board_with({{4, -8}}), 1, 1},
      {"pinned attacker still attacks", board_with({{76, 8}, {67, -5}, {63, -8}, {71, 7}}), 1, 1},
      {"side 2 king by a side 1 knight", board_with({{4, -8}, {23, 3}}), 2, 1},
      {"side 2 king by a no-piece code", board_with({{4, -8}, {80, 20}}), 2, 1},
  };
  for (const KingCase& c : cases)
    EXPECT_EQ(check_king_safety(c.board.data(), c.player), c.attacked) << c.name;
}

// The expected answer covers both the piece's way of moving and the safety of the player's king
// afterwards.
struct MoveCase {
  const char* name;
  Board board;
  int from;
  int to;
  int player;
  int legal;
};

TEST(BoardMoveLegality, Table) {
  const Board start = start_board();
  // The pinned silver may go from 58 to 49, still between rook and king, but not to 48 in the next
  // column. With no king of its own a side has no legal move, in line with a missing king counting
  // as attacked. In the last case the empty cell from 30 is written over the rook on 4, which ends
  // the check, so an answer of 1 does not prove that a piece stood on the origin.
  const MoveCase cases[] = {
      {"start pawn push", start, 61, 52, 1, 1},
      {"start rook through pawn", start, 70, 52, 1, 0},
      {"pinned silver leaves the line", board_with({{76, 8}, {58, 4}, {4, -7}}), 58, 48, 1, 0},
      {"pinned silver stays on the line", board_with({{76, 8}, {58, 4}, {4, -7}}), 58, 49, 1, 1},
      {"rook interposes", board_with({{76, 8}, {4, -7}, {41, 7}}), 41, 40, 1, 1},
      {"rook fails to interpose", board_with({{76, 8}, {4, -7}, {41, 7}}), 41, 42, 1, 0},
      {"king takes a lone gold", board_with({{76, 8}, {67, -5}}), 76, 67, 1, 1},
      {"king may not take a guarded gold", board_with({{76, 8}, {67, -5}, {58, -5}}), 76, 67, 1, 0},
      {"king may not approach the other king", board_with({{40, 8}, {22, -8}}), 40, 31, 1, 0},
      {"king steps away from the other king", board_with({{40, 8}, {22, -8}}), 40, 49, 1, 1},
      {"no king, no legal move", board_with({{58, 1}, {4, -8}}), 58, 49, 1, 0},
      {"empty origin overwrites the checker", board_with({{76, 8}, {4, -7}}), 30, 4, 1, 1},
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(get_legal_moves(c.board.data(), c.from, c.to, c.player), c.legal) << c.name;
  }
}

TEST(CountAttacks, StartPositionAndEdges) {
  const Board start = start_board();
  // The rook on 70 reaches 67 along its row because 68 and 69 are empty. Square 13 below is the
  // mirror image for side 2.
  EXPECT_EQ(count_attacks(start.data(), 67, 1), 4);  // king, both golds, rook
  EXPECT_EQ(count_attacks(start.data(), 13, 2), 4);
  EXPECT_EQ(count_attacks(start.data(), 61, 1), 0);  // a square held by the side itself
  EXPECT_EQ(count_attacks(start.data(), 40, 3), 0);  // no side 3
  // Square 40 holds an enemy gold, so these are attacks on an occupied square. The bishop on 0 and
  // the horse on 80 reach it along one diagonal from opposite corners.
  const Board crowd = board_with({{40, -5}, {31, 7}, {49, 1}, {39, 20}, {0, 6}, {80, 16}});
  // The rook, the pawn, the no-piece code and the horse reach 40; the bishop on 0 too.
  EXPECT_EQ(count_attacks(crowd.data(), 40, 1), 5);
}

}  // namespace
}  // namespace m_shougi_ai::testing
