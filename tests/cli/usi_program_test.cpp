// The shougi-ai program driven as a GUI drives it, through its standard
// input and output.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cli/library_answers.h"
#include "cli/program_process.h"
#include "cli/search_plan.h"
#include "cli/usi_output.h"
#include "game/played_move.h"
#include "notation/usi_move.h"

namespace m_shougi_ai::testing {
namespace {

// Generous: the machines running the tests are shared and may be slow.
constexpr milliseconds kPrompt(5000);
constexpr milliseconds kSearch(60000);

// A middle-game position whose deeper depths take far longer than any test:
// a search of it ends only when something stops it.
const std::string kMiddleGame =
    "position startpos moves 7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 3a3b 6i7h 8b4b 5i6h 5a6b";

// A middle game with pieces in both hands, most of the moves drops.
constexpr const char* kHandsPosition =
    "l1sg1g2l/1r4s2/1p1pkpnpp/p1p1p1p2/9/2P2PPP1/PPSPP1S1P/4G3L/LK3B+r2 w BNg2n 50";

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
  EXPECT_TRUE(has_line_starting(*lines, "option name USI_Hash type spin default 64 min 1 max "));
  EXPECT_TRUE(has_line_starting(*lines, "option name Threads type spin default " +
                                            std::to_string(default_threads()) + " min 1 max "));
  engine.send("setoption name USI_Ponder value true");  // not declared: ignored quietly
  engine.send("isready");
  EXPECT_EQ(engine.read_line(kPrompt), "readyok");
  expect_clean_quit(engine);
}

// USI_Hash takes effect at isready, in a power of two of MiB; a size out of
// range is refused and the table kept.
TEST(UsiProgram, UsiHashSizesTheTable) {
  ProgramProcess engine({"usi"});
  engine.send("setoption name USI_Hash value 3");
  engine.send("isready");
  EXPECT_EQ(engine.read_line(kPrompt), "info string USI_Hash 3: a table of 2 MiB (a power of two)");
  EXPECT_EQ(engine.read_line(kPrompt), "readyok");
  engine.send("setoption name USI_Hash value 0");
  EXPECT_EQ(engine.read_line(kPrompt),
            "info string error: USI_Hash takes a whole number from 1 to 4096, not \"0\"");
  engine.send("isready");
  EXPECT_EQ(engine.read_line(kPrompt), "readyok");
  engine.send("go depth 3");
  const auto lines = engine.read_until("bestmove ", kSearch);
  ASSERT_TRUE(lines);
  EXPECT_NE(lines->at(lines->size() - 2).find(" hashfull "), std::string::npos);

  // A running search keeps its table: isready answers at once and the new
  // size waits for the search's end.
  engine.send(kMiddleGame);
  engine.send("go infinite");
  engine.send("setoption name USI_Hash value 5");
  engine.send("isready");
  const auto during = engine.read_until("readyok", kPrompt);
  ASSERT_TRUE(during);
  EXPECT_FALSE(has_line_starting(*during, "info string USI_Hash"));
  engine.send("stop");
  ASSERT_TRUE(engine.read_until("bestmove ", kPrompt));
  engine.send("isready");
  EXPECT_EQ(engine.read_line(kPrompt), "info string USI_Hash 5: a table of 4 MiB (a power of two)");
  EXPECT_EQ(engine.read_line(kPrompt), "readyok");
  expect_clean_quit(engine);
}

// The program plays both sides of two games, keeping its table across the
// moves of a game: every answer is still the library's own choice at that
// depth (get_best_move's, which starts from an empty table), and each depth
// reports an info line. A small table makes earlier searches' entries give
// way often; two helper threads search root moves beside the search's own.
TEST(UsiProgram, PlaysGamesAsTheLibraryChoosesWithItsTableKept) {
  ProgramProcess engine({});  // GUIs start engines without arguments
  engine.send("usi");
  ASSERT_TRUE(engine.read_until("usiok", kPrompt));
  engine.send("setoption name USI_Hash value 1");
  // Two helpers search root moves too, and at depth 5 the first root move's nodes.
  engine.send("setoption name Threads value 3");
  engine.send("isready");
  ASSERT_TRUE(engine.read_until("readyok", kPrompt));
  const int depths[] = {2, 4, 3, 5, 4, 3, 4, 5};
  for (const std::string& start :
       {std::string("startpos"), "sfen " + std::string(kHandsPosition)}) {
    engine.send("usinewgame");
    std::string command = "position " + start + " moves";
    for (const int depth : depths) {
      engine.send(command);
      engine.send("go depth " + std::to_string(depth));
      const auto lines = engine.read_until("bestmove ", kSearch);
      ASSERT_TRUE(lines) << command;
      EXPECT_TRUE(has_line_starting(*lines, "info depth 1 nodes ")) << command;
      EXPECT_TRUE(has_line_starting(*lines, "info depth " + std::to_string(depth) + " nodes "))
          << command;
      const std::string move = bestmove_of(*lines);
      EXPECT_EQ(move, library_move_text(position_from_command(command), depth)) << command;
      if (move == "resign") break;
      command += " " + move;
    }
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
  EXPECT_EQ(bestmove_of(*lines),
            library_move_text(position_from_command("startpos moves 7g7f"), 1));
  expect_clean_quit(engine);
}

// A clock that leaves time for depth 8 gets it straight after depth 6, and
// depth 6 straight after depth 4; the answer is still the library's at that
// depth.
TEST(UsiProgram, UnderAClockWithTimeToSpareDepthsFiveAndSevenAreLeftOut) {
  ProgramProcess engine({"usi"});
  const std::string command = "position sfen 3gk4/9/2s1p4/9/9/9/4P1S2/9/4KG3 b - 1";
  engine.send(command);
  engine.send("go depth 8 movetime 600000");
  const auto lines = engine.read_until("bestmove ", kSearch);
  ASSERT_TRUE(lines);
  EXPECT_EQ(reported_depths(*lines), (std::vector<int>{1, 2, 3, 4, 6, 8}));
  EXPECT_EQ(bestmove_of(*lines), library_move_text(position_from_command(command), 8));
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

// The game is over: the search ends and its answer is not given.
TEST(UsiProgram, GameoverEndsASearchWithoutAnAnswer) {
  ProgramProcess engine({"usi"});
  engine.send(kMiddleGame);
  engine.send("go infinite");
  engine.send("gameover lose");
  engine.send("isready");
  const auto lines = engine.read_until("readyok", kPrompt);
  ASSERT_TRUE(lines);
  EXPECT_FALSE(has_line_starting(*lines, "bestmove")) << lines->back();
  // The next game's search answers as usual.
  engine.send("usinewgame");
  engine.send("position startpos moves 7g7f");
  engine.send("go depth 1");
  const auto next = engine.read_until("bestmove ", kSearch);
  ASSERT_TRUE(next);
  EXPECT_EQ(count_lines_starting(*next, "bestmove"), 1);
  EXPECT_EQ(bestmove_of(*next), library_move_text(position_from_command("startpos moves 7g7f"), 1));
  expect_clean_quit(engine);
}

// quit, and the end of the input (the GUI is gone), end the program while a
// search without a time limit runs; the stopped search still answers.
TEST(UsiProgram, QuitAndEndOfInputEndTheProgramDuringASearch) {
  for (const bool by_quit : {true, false}) {
    ProgramProcess engine({"usi"});
    engine.send(kMiddleGame);
    engine.send("go depth 20");
    ASSERT_TRUE(engine.read_until("info depth 3 ", kSearch)) << by_quit;
    const auto start = std::chrono::steady_clock::now();
    if (by_quit)
      engine.send("quit");
    else
      engine.close_input();
    const auto lines = engine.read_until("bestmove ", kPrompt);
    EXPECT_EQ(engine.wait_for_exit(kPrompt), 0) << by_quit;
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPrompt) << by_quit;
    ASSERT_TRUE(lines) << by_quit;
    EXPECT_TRUE(parse_legal_usi_move(position_from_command(kMiddleGame), bestmove_of(*lines)).ok())
        << lines->back();
  }
}

// A stop, quit or end of input that comes right behind go, before depth 1
// could complete, still gets a searched move: depth 1 takes milliseconds.
TEST(UsiProgram, AStopRightAfterGoStillAnswersASearchedMove) {
  const std::string command = "position sfen 3gk4/9/2s1p4/9/9/9/4P1S2/9/4KG3 b - 1";
  for (const std::string ending : {"stop", "quit", "end of input"}) {
    ProgramProcess engine({"usi"});
    engine.send(command);
    engine.send("go infinite");
    if (ending == "end of input")
      engine.close_input();
    else
      engine.send(ending);
    const auto lines = engine.read_until("bestmove ", kPrompt);
    ASSERT_TRUE(lines) << ending;
    EXPECT_TRUE(has_line_starting(*lines, "info depth 1 ")) << ending;
    EXPECT_FALSE(has_line_starting(*lines, "info string no depth completed")) << ending;
    EXPECT_TRUE(parse_legal_usi_move(position_from_command(command), bestmove_of(*lines)).ok())
        << lines->back();
    if (ending != "stop") {
      EXPECT_EQ(engine.wait_for_exit(kPrompt), 0) << ending;
    }
  }
}

// A GUI that sends go again before the answer: the second go is reported
// and ignored, and isready, stop and quit are answered at once.
TEST(UsiProgram, ASecondGoDuringASearchBlocksNothing) {
  ProgramProcess engine({"usi"});
  engine.send(kMiddleGame);
  engine.send("go depth 20");
  engine.send("go depth 1");
  EXPECT_TRUE(engine.read_until("info string error: go ignored", kPrompt));
  engine.send("isready");
  const auto ready = engine.read_until("readyok", kPrompt);
  ASSERT_TRUE(ready);
  EXPECT_FALSE(has_line_starting(*ready, "bestmove"));
  engine.send("stop");
  const auto lines = engine.read_until("bestmove ", kPrompt);
  ASSERT_TRUE(lines);
  EXPECT_TRUE(parse_legal_usi_move(position_from_command(kMiddleGame), bestmove_of(*lines)).ok())
      << lines->back();
  engine.send("isready");
  const auto after = engine.read_until("readyok", kPrompt);
  ASSERT_TRUE(after);
  EXPECT_FALSE(has_line_starting(*after, "bestmove")) << "one go, one bestmove";
  expect_clean_quit(engine);
}

// The library counts a missing king as attacked: a side to move without a
// king has no legal move, and a side not to move in check can lose its king.
TEST(UsiProgram, UnplayablePositionsAreRefusedAndThePreviousKept) {
  ProgramProcess engine({"usi"});
  engine.send("position startpos moves 7g7f");
  const std::pair<std::string, std::string> cases[] = {
      {"position sfen 4k4/9/4P4/9/9/9/9/9/9 b G 1",
       "info string error: unplayable position: b is to move and has no king (position "
       "unchanged)"},
      {"position sfen 4k4/9/9/9/9/9/9/9/4R3K b - 1",
       "info string error: unplayable position: w's king is in check with b to move, so it could "
       "be captured (position unchanged)"},
      {"position sfen 9/9/9/9/9/9/9/9/4K4 b - 1",
       "info string error: unplayable position: w has no king (position unchanged)"},
  };
  for (const auto& [command, answer] : cases) {
    engine.send(command);
    EXPECT_EQ(engine.read_line(kPrompt), answer) << command;
  }
  engine.send("go depth 1");
  const auto lines = engine.read_until("bestmove ", kSearch);
  ASSERT_TRUE(lines);
  EXPECT_EQ(bestmove_of(*lines),
            library_move_text(position_from_command("startpos moves 7g7f"), 1));
  expect_clean_quit(engine);
}

// A huge bad word is named, not echoed whole.
TEST(UsiProgram, LongBadInputIsEchoedShort) {
  const std::string huge(100000, 'x');
  ProgramProcess engine({"usi"});
  for (const std::string& command :
       {"position startpos moves " + huge, huge, "setoption name Depth value " + huge,
        "go " + huge + " depth 1"}) {
    engine.send(command);
    const auto line = engine.read_line(kPrompt);
    ASSERT_TRUE(line) << command.substr(0, 30);
    EXPECT_TRUE(line->starts_with("info string ")) << line->substr(0, 100);
    EXPECT_LT(line->size(), 200u) << line->substr(0, 100);
    EXPECT_NE(line->find("xxx...\""), std::string::npos) << *line;
  }
  ASSERT_TRUE(engine.read_until("bestmove ", kSearch));  // the go still searched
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

}  // namespace
}  // namespace m_shougi_ai::testing
