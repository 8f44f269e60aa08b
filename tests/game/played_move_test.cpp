/*
 * Runs moves written as text through parsing, legality checking and playing on game positions. The
 * table-driven test goes from SFEN text to a position, from move text to a checked move, and then
 * either compares the refusal message or plays the move and compares the resulting SFEN. The
 * second test probes the legality check directly with board moves and drops on random positions
 * and compares the answers with the set of generated moves. The last one checks that playing a
 * move returns a new position. The tests share no state, so they can run in any order.
 */
#include "game/played_move.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

#include "game/as_game_position.h"
#include "notation/sfen.h"
#include "notation/usi_move.h"

namespace m_shougi_ai {
namespace {

// One row of the table. A non-empty error marks a move that must be refused, and after is then
// never read, which is why it has a default.
struct PlayCase {
  std::string sfen;
  std::string move;
  std::string error;       // empty for a legal move
  std::string after = "";  // the position after a legal move
};

// Moves as a GUI sends them: promotion is the mover's choice where the rules
// give one, and each kind of illegal move is refused with its reason.
TEST(PlayedMove, MovesArePlayedAsWrittenOrRefusedWithTheReason) {
  const std::string start(kStartSfen);
  // The expected text covers the hands, the side to move and the move number as well as the board:
  // playing from "w - 7" ends in "b - 8", and dropping one of two pawns turns "w 2p 1" into "b p
  // 2".
  const PlayCase cases[] = {
      // Promotion declined, taken, and taken on leaving the zone.
      {"4k4/9/9/5S3/9/9/9/9/4K4 b - 1", "4d4c", "", "4k4/9/5S3/9/9/9/9/9/4K4 w - 2"},
      {"4k4/9/9/5S3/9/9/9/9/4K4 b - 1", "4d4c+", "", "4k4/9/5+S3/9/9/9/9/9/4K4 w - 2"},
      {"4k4/9/5S3/9/9/9/9/9/4K4 b - 1", "4c5d+", "", "4k4/9/9/4+S4/9/9/9/9/4K4 w - 2"},
      {"4k4/9/9/9/9/9/9/p8/4K4 w - 7", "9h9i+", "", "4k4/9/9/9/9/9/9/9/+p3K4 b - 8"},
      {"4k4/9/9/9/N8/9/9/9/4K4 b - 1", "9e8c", "", "4k4/9/1N7/9/9/9/9/9/4K4 w - 2"},
      // A capture goes to the hand unpromoted.
      {"4k4/9/9/4+r4/9/9/9/4R4/4K4 b - 1", "5h5d", "", "4k4/9/9/4R4/9/9/9/9/4K4 w R 2"},
      {start, "7g7f", "", "lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2"},
      {start, "5e5d", "5e is empty"},
      {start, "3c3d", "the pawn on 3c is not b's, and b is to move"},
      {start, "9i9g", "9g holds a piece of b"},
      {start, "7g7e", "the pawn on 7g cannot move to 7e"},
      {start, "8h7g", "7g holds a piece of b"},
      {"4k4/4r4/9/9/9/9/4G4/9/4K4 b - 1", "5g4f", "it leaves b's king in check"},
      {"4k4/9/9/5G3/9/9/9/9/4K4 b - 1", "4d4c+", "the gold on 4d cannot promote"},
      {"4k4/9/9/5+S3/9/9/9/9/4K4 b - 1", "4d4c+", "the promoted silver on 4d cannot promote"},
      {"4k4/9/9/9/9/9/9/9/4K4 b - 1", "5i5h+", "the king on 5i cannot promote"},
      {start, "7g7f+", "promotion needs a move into, inside or out of the three far ranks"},
      // Pawns, lances and knights must promote where they could never move again.
      {"4k4/P8/9/9/9/9/9/9/4K4 b - 1", "9b9a", "the pawn on 9b must promote on 9a"},
      {"4k4/P8/9/9/9/9/9/9/4K4 b - 1", "9b9a+", "", "+P3k4/9/9/9/9/9/9/9/4K4 w - 2"},
      {"4k4/L8/9/9/9/9/9/9/4K4 b - 1", "9b9a", "the lance on 9b must promote on 9a"},
      {"4k4/9/9/N8/9/9/9/9/4K4 b - 1", "9d8b", "the knight on 9d must promote on 8b"},
      {"4k4/9/9/N8/9/9/9/9/4K4 b - 1", "9d8b+", "", "4k4/1+N7/9/9/9/9/9/9/4K4 w - 2"},
      {"4k4/9/9/9/9/9/9/p8/4K4 w - 1", "9h9i", "the pawn on 9h must promote on 9i"},
      // Drops.
      {"4k4/9/9/9/9/9/9/9/4K4 b P 1", "P*5e", "", "4k4/9/9/9/4P4/9/9/9/4K4 w - 2"},
      {"4k4/9/9/9/9/9/9/9/4K4 w 2p 1", "P*5e", "", "4k4/9/9/9/4p4/9/9/9/4K4 b p 2"},
      {"4k4/9/9/9/9/9/9/9/4K4 b - 1", "P*5e", "b has no pawn in hand"},
      {"4k4/9/9/9/9/9/9/9/4K4 b p 1", "P*5e", "b has no pawn in hand"},
      {"4k4/9/9/9/9/9/9/9/4K4 b P 1", "P*5i", "5i is occupied"},
      {"4k4/9/9/9/9/9/9/9/4K4 b P 1", "P*4a", "a pawn dropped on 4a could never move"},
      {"4k4/9/9/9/9/9/9/9/4K4 b N 1", "N*4b", "a knight dropped on 4b could never move"},
      {"4k4/9/9/9/9/9/9/9/4K4 b N 1", "N*4c", "", "4k4/9/5N3/9/9/9/9/9/4K4 w - 2"},
      {"4k4/9/9/9/9/9/4P4/9/4K4 b P 1", "P*5e", "b already has an unpromoted pawn on file 5"},
      {"4k4/9/9/9/9/9/4+P4/9/4K4 b P 1", "P*5e", "", "4k4/9/9/9/4P4/9/4+P4/9/4K4 w - 2"},
      {"4k4/9/9/9/4r4/9/9/9/4K4 b P 1", "P*1e", "it leaves b's king in check"},
      {"4k4/9/9/9/4r4/9/9/9/4K4 b P 1", "P*5h", "", "4k4/9/9/9/4r4/9/9/4P4/4K4 w - 2"},
      {"7lk/7l1/7G1/9/9/9/9/9/4K4 b P 1", "P*1b", "a pawn drop may not give checkmate"},
  };
  for (const PlayCase& c : cases) {
    const Parsed<GamePosition> position = parse_sfen(c.sfen);
    // A row whose SFEN does not parse ends the whole test here, because the next line needs the
    // position's value.
    ASSERT_TRUE(position.ok()) << c.sfen << ": " << position.error();
    const Parsed<PlayedMove> move = parse_legal_usi_move(position.value(), c.move);
    if (!c.error.empty()) {
      EXPECT_FALSE(move.ok()) << c.sfen << " " << c.move;
      // The expected text may be just a part of the message. An empty string is found in any
      // message, so legal rows must not reach this check.
      EXPECT_NE(move.error().find(c.error), std::string::npos)
          << c.sfen << " " << c.move << " gave \"" << move.error() << "\"";
      continue;
    }
    ASSERT_TRUE(move.ok()) << c.sfen << " " << c.move << ": " << move.error();
    EXPECT_EQ(format_sfen(after_move(position.value(), move.value())), c.after)
        << c.sfen << " " << c.move;
  }
}

// The rules decide legality: a board move can be played in some promotion
// choice exactly when the library generates it, the library's own choice is
// always allowed, and a drop is allowed exactly when generated.
TEST(PlayedMove, LegalityAgreesWithTheLibrarysMoveGeneration) {
  // The fixed seed gives the generator the same number sequence on each run, so a failing position
  // can be reproduced.
  std::mt19937 rng(16);
  for (int game = 0; game < 50; ++game) {
    const GamePosition position =
        testing::as_game_position(testing::random_game_position(rng, game * 4));

    // Moves are keyed by origin, destination and drop kind, without the promotion choice, so two
    // moves differing only in promotion share one entry.
    std::set<std::tuple<int, int, int>> generated;
    for (const PlayedMove& move : engine_legal_moves(position)) {
      generated.insert({move.from, move.to, move.drop_kind});
      EXPECT_EQ(fault_of(position, move), MoveFault::kNone) << format_usi_move(move);
    }
    for (int to = 0; to < kBoardCells; ++to) {
      for (int from = 0; from < kBoardCells; ++from) {
        if (from == to) continue;
        // Both choices are tried because either can be the only playable one: a pawn going from 9b
        // to 9a must promote, while a gold never can.
        const bool playable = fault_of(position, {from, to, 0, false}) == MoveFault::kNone ||
                              fault_of(position, {from, to, 0, true}) == MoveFault::kNone;
        EXPECT_EQ(playable, generated.contains({from, to, 0}))
            << format_sfen(position) << " " << format_usi_move({from, to, 0, false});
      }
      for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
        // The origin must be kNoSquare here and in the lookup below, since it is part of the key
        // that generated drops are stored under.
        const PlayedMove drop{kNoSquare, to, kind, false};
        EXPECT_EQ(fault_of(position, drop) == MoveFault::kNone,
                  generated.contains({kNoSquare, to, kind}))
            << format_sfen(position) << " " << format_usi_move(drop);
      }
    }
  }
}

TEST(PlayedMove, AfterMoveAdvancesTheGameAndLeavesTheOriginalAlone) {
  const GamePosition start = start_position();
  // Taken before the move is played, so that a change made to the argument itself would show up in
  // the comparison.
  const GamePosition copy = start;
  // Rows and columns count from zero, from rank a and file 9, so this is the pawn move 7g to 7f.
  const GamePosition after = after_move(start, {square_at(6, 2), square_at(5, 2), 0, false});
  EXPECT_EQ(start, copy);
  EXPECT_EQ(after.side_to_move, kPlayer2);
  EXPECT_EQ(after.move_number, 2);
  EXPECT_EQ(after.board[square_at(5, 2)], kPawn);
  EXPECT_EQ(after.board[square_at(6, 2)], kEmpty);
}

}  // namespace
}  // namespace m_shougi_ai
