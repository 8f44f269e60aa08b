// The shougi-ai program driven as a GUI drives it, through its standard
// input and output.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "cli/library_answers.h"
#include "cli/program_process.h"
#include "game/played_move.h"
#include "notation/usi_move.h"

namespace m_shougi_ai::testing {
namespace {

// Generous: the machines running the tests are shared and may be slow.
constexpr milliseconds kPrompt(5000);
constexpr milliseconds kSearch(60000);

bool has_line_starting(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

std::string bestmove_of(const std::vector<std::string>& lines) {
  return lines.back().substr(std::string("bestmove ").size());
}

void expect_clean_quit(ProgramProcess& engine) {
  engine.send("quit");
  EXPECT_EQ(engine.wait_for_exit(kPrompt), 0);
}

TEST(UsiProgram, IntroducesItselfAndAnswersIsready) {
  ProgramProcess engine({"usi"});
  engine.send("usi");
  const auto lines = engine.read_until("usiok", kPrompt);
  ASSERT_TRUE(lines);
  EXPECT_TRUE(lines->front().starts_with("id name "));
  EXPECT_TRUE(has_line_starting(*lines, "id author "));
  EXPECT_TRUE(has_line_starting(*lines, "option name Depth type spin default "));
  engine.send("setoption name USI_Hash value 256");  // not declared: ignored quietly
  engine.send("isready");
  EXPECT_EQ(engine.read_line(kPrompt), "readyok");
  expect_clean_quit(engine);
}

// The program plays both sides for a few moves; every answer is the
// library's own choice at that depth, and each depth reports an info line.
TEST(UsiProgram, PlaysAGameOfAFewMovesAsTheLibraryChooses) {
  ProgramProcess engine({});  // GUIs start engines without arguments
  engine.send("usi");
  ASSERT_TRUE(engine.read_until("usiok", kPrompt));
  engine.send("isready");
  ASSERT_TRUE(engine.read_until("readyok", kPrompt));
  engine.send("usinewgame");
  std::string command = "position startpos moves";
  for (int ply = 0; ply < 6; ++ply) {
    engine.send(command);
    engine.send("go depth 2");
    const auto lines = engine.read_until("bestmove ", kSearch);
    ASSERT_TRUE(lines) << command;
    EXPECT_TRUE(has_line_starting(*lines, "info depth 1 nodes ")) << command;
    EXPECT_TRUE(has_line_starting(*lines, "info depth 2 nodes ")) << command;
    const std::string move = bestmove_of(*lines);
    EXPECT_EQ(move, library_move_text(position_from_command(command), 2)) << command;
    command += " " + move;
  }
  expect_clean_quit(engine);
}

TEST(UsiProgram, MalformedLinesAreReportedAndChangeNothing) {
  ProgramProcess engine({"usi"});
  engine.send("position startpos moves 7g7f");
  engine.send("position startpos moves 7g7f 7g7f");
  EXPECT_EQ(engine.read_line(kPrompt),
            "info string error: move 2: illegal move \"7g7f\": 7g is empty (position unchanged)");
  engine.send("position sfen 9/9/9 b - 1");
  EXPECT_EQ(engine.read_line(kPrompt),
            "info string error: invalid board: 3 ranks instead of 9 (position unchanged)");
  engine.send("dance");
  EXPECT_EQ(engine.read_line(kPrompt), "info string unknown command \"dance\"");
  engine.send("setoption name Depth value deep");
  EXPECT_EQ(engine.read_line(kPrompt),
            "info string error: Depth takes a whole number from 1 to 20, not \"deep\"");
  engine.send("setoption name Depth value 1");
  engine.send("go depth");  // the bad parameter is named, the search still answers
  const auto lines = engine.read_until("bestmove ", kSearch);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->front(), "info string error: go depth needs a whole number");
  EXPECT_EQ(bestmove_of(*lines), library_move_text(position_from_command("startpos moves 7g7f"), 1));
  expect_clean_quit(engine);
}

TEST(UsiProgram, AnInfiniteSearchAnswersOnlyAfterStop) {
  ProgramProcess engine({"usi"});
  engine.send("position startpos moves 7g7f 3c3d");
  engine.send("go infinite");
  engine.send("isready");  // answered while the search runs
  const auto ready = engine.read_until("readyok", kPrompt);
  ASSERT_TRUE(ready);
  EXPECT_FALSE(has_line_starting(*ready, "bestmove"));
  std::this_thread::sleep_for(milliseconds(300));
  engine.send("stop");
  const auto lines = engine.read_until("bestmove ", kPrompt);
  ASSERT_TRUE(lines);
  const GamePosition position = position_from_command("startpos moves 7g7f 3c3d");
  EXPECT_TRUE(parse_legal_usi_move(position, bestmove_of(*lines)).ok()) << lines->back();
  expect_clean_quit(engine);
}

TEST(UsiProgram, QuitAndGameoverEndASearchAtOnce) {
  ProgramProcess engine({"usi"});
  engine.send("position startpos moves 7g7f 3c3d");
  engine.send("go infinite");
  engine.send("gameover lose");
  ASSERT_TRUE(engine.read_until("bestmove ", kPrompt));
  engine.send("go infinite");
  expect_clean_quit(engine);
}

// A clock of one second of byoyomi on a middle-game position whose deeper
// depths take far longer: the answer must come in time. An engine that
// ignored the clock would search on for minutes.
TEST(UsiProgram, ByoyomiIsNeverOverrun) {
  const std::string command =
      "position startpos moves 7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 3a3b 6i7h 8b4b 5i6h 5a6b";
  ProgramProcess engine({"usi"});
  engine.send(command);
  engine.send("isready");
  ASSERT_TRUE(engine.read_until("readyok", kPrompt));
  const auto start = std::chrono::steady_clock::now();
  engine.send("go btime 0 wtime 0 byoyomi 1000");
  const auto lines = engine.read_until("bestmove ", milliseconds(3000));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(lines) << "no bestmove within 3 s";
  EXPECT_LT(elapsed, milliseconds(3000));
  EXPECT_TRUE(has_line_starting(*lines, "info string depth ")) << "no depth was cut short";
  EXPECT_TRUE(parse_legal_usi_move(position_from_command(command), bestmove_of(*lines)).ok())
      << lines->back();
  expect_clean_quit(engine);
}

TEST(UsiProgram, ResignsWhenCheckmated) {
  ProgramProcess engine({"usi"});
  engine.send("position sfen 4k4/9/9/9/9/9/4s4/4g4/4K4 b - 1");
  engine.send("go depth 3");
  const auto lines = engine.read_until("bestmove ", kPrompt);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->back(), "bestmove resign");
}

// Side 1's only move, 7h7g, lets side 2 answer with a move after which side
// 1's only move is a check the search does not look at: at depth 3 no root
// move beats the initial bound and the library answers -9900.
TEST(UsiProgram, PlaysTheFirstLegalMoveWhenTheLibraryAnswersMinus9900) {
  ProgramProcess engine({"usi"});
  engine.send("position sfen 9/9/9/2k6/9/9/7g1/2P3g2/8K b - 1");
  engine.send("go depth 3");
  const auto lines = engine.read_until("bestmove ", kSearch);
  ASSERT_TRUE(lines);
  EXPECT_TRUE(has_line_starting(*lines, "info string the search answered -9900"));
  EXPECT_EQ(lines->back(), "bestmove 7h7g");
  expect_clean_quit(engine);
}

// Input piped from a file ends right after `go`: the search still finishes.
TEST(UsiProgram, EndOfInputLetsASearchWithLimitsAnswer) {
  ProgramProcess engine({"usi"});
  engine.send("position startpos moves 7g7f");
  engine.send("go depth 2");
  engine.close_input();
  const auto lines = engine.read_until("bestmove ", kSearch);
  ASSERT_TRUE(lines);
  EXPECT_EQ(bestmove_of(*lines), library_move_text(position_from_command("startpos moves 7g7f"), 2));
  EXPECT_EQ(engine.wait_for_exit(kPrompt), 0);
}

}  // namespace
}  // namespace m_shougi_ai::testing
