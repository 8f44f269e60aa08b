/*
 * Feeds whole command lines to parse_position_command and compares the outcome as text: a good
 * line with the SFEN of the position reached, a bad one with a fragment of its error message. The
 * moves of a line are played in turn, so a later move is judged on the position the earlier ones
 * left. The last test passes a parsed position to board_diagram and compares the whole drawing.
 */
#include "notation/position_command.h"

#include <gtest/gtest.h>

#include "notation/board_diagram.h"
#include "notation/sfen.h"

namespace m_shougi_ai {
namespace {

TEST(PositionCommand, ReadsEveryFormAndPlaysTheMoves) {
  // The start position has move number 1 and each move adds one, so two moves leave b to move at
  // number 3.
  const std::string after_two =
      "lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3";
  // The words position and sfen may be left out, and runs of blanks or tabs part the words. In the
  // last case w's silver takes the promoted bishop on 2b and b drops the bishop it took, so after
  // five moves w holds a plain bishop and the number is 6.
  const std::pair<std::string, std::string> cases[] = {
      {"startpos", std::string(kStartSfen)},
      {"position startpos", std::string(kStartSfen)},
      {"startpos moves", std::string(kStartSfen)},
      {"startpos moves 7g7f 3c3d", after_two},
      {"  position   startpos  moves  7g7f\t3c3d ", after_two},
      {"sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2 moves 3c3d",
       after_two},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2 moves 3c3d", after_two},
      {"startpos moves 7g7f 3c3d 8h2b+ 3a2b B*4e",
       "lnsgkg1nl/1r5s1/pppppp1pp/6p2/5B3/2P6/PP1PPPPPP/7R1/LNSGKGSNL w b 6"},
  };
  for (const auto& [text, sfen] : cases) {
    const Parsed<GamePosition> parsed = parse_position_command(text);
    ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error();
    EXPECT_EQ(format_sfen(parsed.value()), sfen) << text;
  }
}

TEST(PositionCommand, AnyBadPartFailsTheWholeCommand) {
  // Moves are numbered from 1 within the list: 7f7e is legal as move 3, and its repeat as move 4
  // finds 7f empty. The position is judged before its moves, so 5i5a+ does not hide that w's king
  // already stands in check. An overlong word is quoted up to its 60th character.
  const std::pair<std::string, std::string> cases[] = {
      {"", "expected startpos or sfen"},
      {"position", "expected startpos or sfen"},
      {"startpos 7g7f", "unexpected \"7g7f\" where \"moves\" or the end belongs"},
      {"startpos moves 7g7f 3c3d 7f7e 7f7e", "move 4: illegal move \"7f7e\": 7f is empty"},
      {"startpos moves 7g7x", "move 1: invalid move \"7g7x\""},
      {"startpos moves 7g7f 7g7f", "move 2: illegal move \"7g7f\": 7g is empty"},
      {"sfen 9/9/9 b - 1", "invalid board: 3 ranks instead of 9"},
      {"sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - moves 7g7f",
       "invalid SFEN: the move number is missing"},
      {"sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1 x moves 7g7f",
       "unexpected \"x\" after the move number"},
      {"sfen 4k4/9/4P4/9/9/9/9/9/9 b G 1", "unplayable position: b is to move and has no king"},
      {"sfen 4k4/9/9/9/9/9/9/9/4R3K b - 1",
       "unplayable position: w's king is in check with b to move"},
      {"sfen 4k4/9/9/9/9/9/9/9/9 w - 1", "unplayable position: b has no king"},
      {"sfen 4k4/9/9/9/9/9/9/9/4R3K b - 1 moves 5i5a+",
       "unplayable position: w's king is in check"},
      {"startpos moves " + std::string(1000, 'x'),
       "invalid move \"" + std::string(60, 'x') + "...\""},
  };
  for (const auto& [text, error] : cases) {
    const Parsed<GamePosition> parsed = parse_position_command(text);
    EXPECT_FALSE(parsed.ok()) << text;
    EXPECT_NE(parsed.error().find(error), std::string::npos)
        << "\"" << text << "\" gave \"" << parsed.error() << "\"";
  }
}

TEST(BoardDiagram, DrawsRanksFilesHandsAndPromotions) {
  // The hands are given pawns first, yet the drawing below lists the rook first.
  const Parsed<GamePosition> parsed =
      parse_position_command("sfen 4k4/9/9/9/9/9/9/1+p7/4K4 b 2PRb 37");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // Each square takes three characters, sign, letter and blank, so the '+' of a promoted piece
  // does not shift the files after it.
  EXPECT_EQ(board_diagram(parsed.value()),
            "w in hand: b\n"
            "  9  8  7  6  5  4  3  2  1\n"
            "+---------------------------+\n"
            "| .  .  .  .  k  .  .  .  . | a\n"
            "| .  .  .  .  .  .  .  .  . | b\n"
            "| .  .  .  .  .  .  .  .  . | c\n"
            "| .  .  .  .  .  .  .  .  . | d\n"
            "| .  .  .  .  .  .  .  .  . | e\n"
            "| .  .  .  .  .  .  .  .  . | f\n"
            "| .  .  .  .  .  .  .  .  . | g\n"
            "| . +p  .  .  .  .  .  .  . | h\n"
            "| .  .  .  .  K  .  .  .  . | i\n"
            "+---------------------------+\n"
            "b in hand: R Px2\n"
            "b to move, move 37\n");
}

}  // namespace
}  // namespace m_shougi_ai
