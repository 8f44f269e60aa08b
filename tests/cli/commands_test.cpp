// The bestmove and play commands, run as the program.
#include <gtest/gtest.h>

#include "cli/library_answers.h"
#include "cli/program_process.h"
#include "game/played_move.h"
#include "notation/sfen.h"
#include "notation/usi_move.h"

namespace m_shougi_ai::testing {
namespace {

// A limit for one whole run or one wait, not a delay: reading ends as soon as the program closes
// its output. A run that outlasts it comes back with status -1, so a status check fails instead of
// hanging.
constexpr milliseconds kRun(60000);

// Matches anywhere in the text, so an expectation that must reach the end of a line carries the
// newline itself: without it, "3c3d" would also accept "3c3d+".
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(BestmoveCommand, PrintsTheLibrarysMoveItsCodeAndTheBoardAfterIt) {
  const ProgramRun run =
      run_program({"bestmove", "--depth", "2", "startpos", "moves", "7g7f", "3c3d"}, kRun);
  ASSERT_EQ(run.status, 0) << run.output;
  // The same position is built inside the test and searched there, so the expected move follows
  // the library when its evaluation changes. It must have a legal move, since the helper can also
  // return "resign", which is no move to parse.
  const GamePosition position = position_from_command("startpos moves 7g7f 3c3d");
  const std::string move = library_move_text(position, 2);
  const PlayedMove played = parse_usi_move(move).value();
  EXPECT_TRUE(contains(run.output, "bestmove   " + move + "\n")) << run.output;
  EXPECT_TRUE(contains(run.output, "move code  " + std::to_string(move_code_of(played)) + "\n"))
      << run.output;
  EXPECT_TRUE(contains(run.output, "board after " + move + ":\n")) << run.output;
  EXPECT_TRUE(contains(run.output, "  9  8  7  6  5  4  3  2  1\n")) << run.output;
  EXPECT_TRUE(contains(run.output, "sfen " + format_sfen(after_move(position, played)) + "\n"))
      << run.output;
}

// At move number 1 the library answers its fixed first move where it is
// legal, and the output says so; any other number, or a position where the
// move is not legal, makes it search, and the score is shown.
TEST(BestmoveCommand, MoveNumberReachesTheLibrary) {
  // The fixed first move is answered without a search, which is why no score line may appear. The
  // two spellings "--depth 1" and "--depth=1" are both exercised in this test.
  const ProgramRun opening = run_program({"bestmove", "--depth", "1", "startpos"}, kRun);
  EXPECT_TRUE(contains(opening.output, "bestmove   2g2f\nmove code  615200\n")) << opening.output;
  EXPECT_TRUE(contains(opening.output, "note       move number 1: ")) << opening.output;
  EXPECT_FALSE(contains(opening.output, "score ")) << opening.output;

  const ProgramRun searched =
      run_program({"bestmove", "--depth=1", "--move-number", "2", "startpos"}, kRun);
  // The helper calls the search directly and passes it no move number, so the fixed first move
  // cannot slip into the expected answer.
  EXPECT_TRUE(
      contains(searched.output, "bestmove   " + library_move_text(start_position(), 1) + "\n"))
      << searched.output;
  // Here the position comes as four bare SFEN fields without the leading word "sfen", and the move
  // number 2 is its last field instead of an option.
  const ProgramRun sfen =
      run_program({"bestmove", "--depth", "1",
                   "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL", "w", "-", "2"},
                  kRun);
  EXPECT_TRUE(contains(sfen.output, "bestmove   3c3d\nmove code  243300\n")) << sfen.output;

  // Move number 1, but no piece of b's on 2g: a search.
  const std::string no_opening = "sfen 4k4/9/4P4/9/9/9/9/9/4K4 b G 1";
  const ProgramRun pawn = run_program(
      {"bestmove", "--depth=3", "sfen", "4k4/9/4P4/9/9/9/9/9/4K4", "b", "G", "1"}, kRun);
  EXPECT_EQ(pawn.status, 0) << pawn.output;
  EXPECT_TRUE(contains(
      pawn.output, "bestmove   " + library_move_text(position_from_command(no_opening), 3) + "\n"))
      << pawn.output;
  // The gold dropped on 5b, guarded by the pawn on 5c, mates at once. At depth 3 that leaves 2
  // plies, a score of 99989 + 2 = 99991, shown as mate in 3 - 2 = 1. The opening bracket keeps
  // "mate 1" from matching "mate 10".
  EXPECT_TRUE(contains(pawn.output, "score      mate 1 (")) << pawn.output;
  EXPECT_FALSE(contains(pawn.output, "move number 1")) << pawn.output;
}

// A long search shows each depth it completes while it runs.
TEST(BestmoveCommand, ALongSearchShowsEachCompletedDepth) {
  // The process is driven directly because run_program would wait for all 20 depths. Once depth 5
  // has been seen the test is over, and the destructor kills the search if it is still running.
  ProgramProcess deep({"bestmove", "--depth", "20", "startpos", "moves", "7g7f", "3c3d", "2g2f",
                       "4c4d", "2f2e", "2b3c", "3i4h", "3a3b", "6i7h", "8b4b", "5i6h", "5a6b"});
  const auto lines = deep.read_until("depth 5 nodes ", kRun);
  // Has to stop the test here, as the lines below dereference the optional, which is empty after a
  // timeout.
  ASSERT_TRUE(lines) << "no progress shown";
  // The very first line must be the report of depth 1. Error output shares the stream, so a
  // warning printed before it would fail this too.
  EXPECT_EQ(lines->front().substr(0, 14), "depth 1 nodes ");
  EXPECT_TRUE(contains(lines->back(), " score ")) << lines->back();
  EXPECT_TRUE(contains(lines->back(), " time ")) << lines->back();
}

TEST(BestmoveCommand, BadInputGetsAReasonAndAnExitStatus) {
  const struct {
    std::vector<std::string> arguments;
    // 0 for requested help, 1 when the position or a move in it is refused, 2 when the command
    // line itself is wrong, such as an unknown option or a depth outside 1 to 20.
    int status;
    std::string output;
  } cases[] = {
      {{"bestmove", "startpos", "moves", "7g7e"}, 1, "the pawn on 7g cannot move to 7e"},
      {{"bestmove", "sfen", "9/9/9", "b", "-", "1"}, 1, "3 ranks instead of 9"},
      {{"bestmove"}, 2, "a POSITION is needed"},
      {{"bestmove", "--depth", "0", "startpos"}, 2, "--depth needs a whole number from 1 to 20"},
      {{"bestmove", "--depth", "30", "startpos"}, 2, "--depth needs a whole number from 1 to 20"},
      {{"bestmove", "--depth=", "startpos"}, 2, "--depth needs a whole number from 1 to 20"},
      {{"play", "--depth=21"}, 2, "--depth needs a whole number from 1 to 20"},
      {{"bestmove", "4k4/9/4P4/9/9/9/9/9/9", "b", "G", "1"},
       1,
       "shougi-ai bestmove: unplayable position: b is to move and has no king"},
      {{"bestmove", "sfen", "4k4/9/9/9/9/9/9/9/4R3K", "b", "-", "1"},
       1,
       "unplayable position: w's king is in check with b to move"},
      {{"bestmove", "--fast", "startpos"}, 2, "unknown option --fast"},
      {{"bestmove", "--help"}, 0, "usage: shougi-ai bestmove"},
      {{"play", "--help"}, 0, "usage: shougi-ai play"},
      {{"usi", "--help"}, 0, "usage: shougi-ai usi"},
      {{"--help"}, 0, "usage: shougi-ai"},
      {{"fly"}, 2, "unknown command fly"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program(c.arguments, kRun);
    EXPECT_EQ(run.status, c.status) << c.arguments.front() << "\n" << run.output;
    EXPECT_TRUE(contains(run.output, c.output)) << run.output;
  }
}

TEST(BestmoveCommand, NoMoveAndNoMoveAboveTheBoundAreExplained) {
  // The gold on 5h gives check, is guarded by the silver on 5g and covers the king's other
  // squares, so b is mated. That is an ordinary answer, hence exit status 0.
  const ProgramRun mated =
      run_program({"bestmove", "sfen", "4k4/9/9/9/9/9/4s4/4g4/4K4", "b", "-", "5"}, kRun);
  EXPECT_EQ(mated.status, 0);
  EXPECT_TRUE(contains(mated.output, "bestmove   resign\nmove code  0\n")) << mated.output;
  EXPECT_TRUE(contains(mated.output, "note       no legal move\n")) << mated.output;

  // The golds on 2g and 3h cover 1h, 2h and 2i, so the pawn move 7h7g is b's only legal move, and
  // a gold to 2h then mates. The search finds nothing above its bound and answers -9900, while the
  // program still shows 7h7g as the move.
  const ProgramRun bound = run_program(
      {"bestmove", "--depth", "3", "sfen", "9/9/9/2k6/9/9/7g1/2P3g2/8K", "b", "-", "5"}, kRun);
  EXPECT_TRUE(contains(bound.output, "bestmove   7h7g\nmove code  -9900\n")) << bound.output;
  EXPECT_TRUE(contains(bound.output, "the first legal move in generation order is played"))
      << bound.output;
}

// The self-play game is the library's: its fixed first move, then its choice
// at the depth for each side in turn.
TEST(PlayCommand, PlaysTheLibrarysGameForTheGivenPlies) {
  const ProgramRun run = run_program({"play", "--depth", "1", "--plies", "5"}, kRun);
  ASSERT_EQ(run.status, 0) << run.output;
  GamePosition position = start_position();
  for (int ply = 1; ply <= 5; ++ply) {
    // Ply 1 needs the literal because the helper always searches. Later plies are searched from
    // the position replayed so far.
    const std::string move = ply == 1 ? "2g2f" : library_move_text(position, 1);
    EXPECT_TRUE(contains(
        run.output, std::to_string(ply) + "  " + (ply % 2 == 1 ? "b  " : "w  ") + move + "  code "))
        << "ply " << ply << ":\n"
        << run.output;
    // Must come last in the loop: the expected move belongs to the position before it is played.
    // The replay follows the expected moves, not the printed ones, so the final SFEN check
    // compares two independently reached positions.
    position = after_move(position, parse_legal_usi_move(position, move).value());
  }
  EXPECT_TRUE(contains(run.output, "stopped after 5 plies\n")) << run.output;
  EXPECT_TRUE(contains(run.output, "sfen " + format_sfen(position) + "\n")) << run.output;
}

}  // namespace
}  // namespace m_shougi_ai::testing
