// Drops: occupied and last-row squares, two pawns in a column, drops that
// leave the own king attacked, and pawn drops that mate.
#include <gtest/gtest.h>

#include "support/rules_helpers.h"

namespace m_shougi_ai::testing {
namespace {

// The kind is given without a sign for both sides; player tells whose piece is dropped.
struct DropCase {
  const char* name;
  Board board;
  int to;
  int player;
  int kind;
  int legal;
};

// Side 2 king on 4 between its pawns on 3 and 5; a side 1 gold on 22 guards 13.
Board pawn_mate_fixture(std::initializer_list<std::pair<int, Cell>> extra = {}) {
  // A pawn dropped on 13 is mate here: the gold on 22 covers 12, 13 and 14, and the king's own
  // pawns fill 3 and 5.
  Board board = board_with({{4, -8}, {3, -1}, {5, -1}, {22, 5}, {76, 8}});
  // Extras are written last and replace what stands there, so {22, 0} takes the gold away.
  for (const auto& [square, cell] : extra) board[square] = cell;
  return board;
}

TEST(DropLegality, Table) {
  const Board kings = board_with({{4, -8}, {76, 8}});
  // From 31 the gold covers 22 but no longer 13, so the king can capture the dropped pawn.
  Board gold_on_31 = pawn_mate_fixture({{22, 0}, {31, 5}});
  Board without_pawn_on_5 = pawn_mate_fixture({{5, 0}});
  Board pawn_in_column = board_with({{4, -8}, {58, 1}, {76, 8}});
  // Only a pawn drop is refused for giving mate; a gold or lance on the same square is allowed. A
  // defence by capture counts too: the rook on 10 reaches 13 through 11 and 12 until a silver on
  // 12 shuts the row. The two-pawn rule looks at the column, index modulo 9, so 58 and 40 clash
  // and 39 does not, and it counts unpromoted pawns of the dropping side alone. After the drop the
  // dropper's king must not be attacked, and a missing king counts as attacked.
  const DropCase cases[] = {
      {"occupied square", kings, 76, 1, kGold, 0},
      {"side 1 pawn on row 0", kings, 0, 1, kPawn, 0},
      {"side 1 lance on row 0", kings, 8, 1, kLance, 0},
      {"side 1 pawn on row 1", kings, 9, 1, kPawn, 1},
      {"side 1 knight on row 1", kings, 17, 1, kKnight, 0},
      {"side 1 knight on row 2", kings, 18, 1, kKnight, 1},
      {"side 2 pawn on row 8", kings, 72, 2, kPawn, 0},
      {"side 2 knight on row 7", kings, 63, 2, kKnight, 0},
      {"side 2 knight on row 6", kings, 54, 2, kKnight, 1},
      {"side 1 silver on row 0", kings, 0, 1, kSilver, 1},
      {"pawn drop mate refused", pawn_mate_fixture(), 13, 1, kPawn, 0},
      {"gold drop mate allowed", pawn_mate_fixture(), 13, 1, kGold, 1},
      {"lance drop mate allowed", pawn_mate_fixture(), 13, 1, kLance, 1},
      {"king takes the unguarded pawn", gold_on_31, 13, 1, kPawn, 1},
      {"a gold on 12 takes the pawn", pawn_mate_fixture({{12, -5}}), 13, 1, kPawn, 1},
      {"king steps to 5", without_pawn_on_5, 13, 1, kPawn, 1},
      {"rook on 10 takes the pawn", pawn_mate_fixture({{10, -7}}), 13, 1, kPawn, 1},
      {"rook blocked by a silver on 12", pawn_mate_fixture({{10, -7}, {12, 4}}), 13, 1, kPawn, 0},
      {"side 2 pawn drop mate refused", board_with({{4, -8}, {58, -5}, {75, 1}, {77, 1}, {76, 8}}),
       67, 2, kPawn, 0},
      {"side 2 silver drop mate allowed",
       board_with({{4, -8}, {58, -5}, {75, 1}, {77, 1}, {76, 8}}), 67, 2, kSilver, 1},
      {"second pawn in a column", pawn_in_column, 40, 1, kPawn, 0},
      {"pawn in another column", pawn_in_column, 39, 1, kPawn, 1},
      {"lance in a pawn's column", pawn_in_column, 40, 1, kLance, 1},
      {"promoted pawn does not count", board_with({{4, -8}, {58, 11}, {76, 8}}), 40, 1, kPawn, 1},
      {"enemy pawn does not count", board_with({{4, -8}, {58, -1}, {76, 8}}), 40, 1, kPawn, 1},
      {"own pawn on row 0 counts", board_with({{4, -8}, {3, 1}, {76, 8}}), 39, 1, kPawn, 0},
      {"drop must block a check", board_with({{76, 8}, {4, -7}, {0, -8}}), 39, 1, kGold, 0},
      {"drop that blocks a check", board_with({{76, 8}, {4, -7}, {0, -8}}), 40, 1, kGold, 1},
      {"no king, no drop", board_with({{4, -8}}), 40, 1, kGold, 0},
      {"no enemy king, pawn mate test skipped", board_with({{76, 8}}), 13, 1, kPawn, 1},
  };
  for (const DropCase& c : cases) {
    // The board passed in is the one before the drop, so each case describes the position without
    // the new piece.
    EXPECT_EQ(calc_can_drop(c.board.data(), c.to, c.player, c.kind), c.legal) << c.name;
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
