// The USI engine under the clocks GUIs and match runners give it, run as a
// child process. The machines running the tests are shared and may be slow:
// a test asks for a searched move within the budget plus a generous slack,
// and for most of a byoyomi to be used (being slow only adds time).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cli/library_answers.h"
#include "cli/program_process.h"
#include "cli/usi_output.h"
#include "notation/usi_move.h"

namespace m_shougi_ai::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr milliseconds kPrompt(5000);
constexpr milliseconds kSlack(1000);

// Deeper depths of this position take far longer than any budget below.
const std::string kMiddleGame =
    "position startpos moves 7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 3a3b 6i7h 8b4b 5i6h 5a6b";

struct TimedAnswer {
  std::vector<std::string> lines;  // up to and including bestmove
  milliseconds elapsed{0};         // from sending the last command to bestmove
};

// Sends `commands` to an engine that is ready and waits for its bestmove.
std::optional<TimedAnswer> answer_to(ProgramProcess& engine,
                                     const std::vector<std::string>& commands,
                                     milliseconds timeout) {
  engine.send(kMiddleGame);
  engine.send("isready");
  if (!engine.read_until("readyok", kPrompt)) return std::nullopt;
  for (std::size_t i = 0; i + 1 < commands.size(); ++i) engine.send(commands[i]);
  const Clock::time_point start = Clock::now();
  engine.send(commands.back());
  auto lines = engine.read_until("bestmove ", timeout);
  if (!lines) return std::nullopt;
  return TimedAnswer{*lines, std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
}

void expect_searched_legal_move(const std::vector<std::string>& lines, const std::string& what) {
  EXPECT_TRUE(has_line_starting(lines, "info depth 1 ")) << what;
  EXPECT_FALSE(has_line_starting(lines, "info string no depth completed")) << what;
  EXPECT_TRUE(parse_legal_usi_move(position_from_command(kMiddleGame), bestmove_of(lines)).ok())
      << what << ": " << lines.back();
}

// Short clocks still get a searched move: the margin kept for the flag is a
// fraction of so little time, not all of it.
TEST(UsiClock, ShortClocksGetASearchedMoveWithinTheBudget) {
  const struct {
    std::string go;
    milliseconds budget;
  } cases[] = {
      {"go btime 0 wtime 0 byoyomi 100", milliseconds(100)},
      {"go btime 0 wtime 0 byoyomi 200", milliseconds(200)},
      {"go movetime 100", milliseconds(100)},
      {"go btime 150 wtime 150", milliseconds(150)},
  };
  ProgramProcess engine({"usi"});
  for (const auto& c : cases) {
    const auto answer = answer_to(engine, {c.go}, c.budget + kSlack);
    ASSERT_TRUE(answer) << c.go << ": no bestmove within the budget and the slack";
    EXPECT_LT(answer->elapsed, c.budget + kSlack) << c.go;
    expect_searched_legal_move(answer->lines, c.go);
  }
}

// Byoyomi is lost unless used: most of it goes into the search, never all.
// Under a clock the deepening reports every depth up to 4, then goes by two,
// after depth 7 when depth 6 came too late for depth 8 to complete.
TEST(UsiClock, ByoyomiIsMostlyUsedAndNeverOverrun) {
  for (const int byoyomi : {300, 1000}) {
    ProgramProcess engine({"usi"});
    const std::string go = "go btime 0 wtime 0 byoyomi " + std::to_string(byoyomi);
    const auto answer = answer_to(engine, {go}, milliseconds(byoyomi) + kSlack);
    ASSERT_TRUE(answer) << go;
    EXPECT_GE(answer->elapsed, milliseconds(byoyomi * 6 / 10)) << go;
    EXPECT_LT(answer->elapsed, milliseconds(byoyomi) + kSlack) << go;
    EXPECT_TRUE(has_line_starting(answer->lines, "info string depth ")) << "no depth was cut short";
    expect_searched_legal_move(answer->lines, go);
    const std::vector<int> depths = reported_depths(answer->lines);
    const auto follows = [&](const std::vector<int>& schedule) {
      return depths.size() <= schedule.size() &&
             std::equal(depths.begin(), depths.end(), schedule.begin());
    };
    EXPECT_TRUE(follows({1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20}) ||
                follows({1, 2, 3, 4, 6, 7, 8, 10, 12, 14, 16, 18, 20}))
        << go << ": " << ::testing::PrintToString(depths);
  }
}

TEST(UsiClock, MovetimeIsTheTimeForThisMove) {
  ProgramProcess engine({"usi"});
  const auto answer = answer_to(engine, {"go movetime 500"}, milliseconds(500) + kSlack);
  ASSERT_TRUE(answer);
  EXPECT_GE(answer->elapsed, milliseconds(300));
  EXPECT_LT(answer->elapsed, milliseconds(500) + kSlack);
  expect_searched_legal_move(answer->lines, "movetime 500");
}

// TimeMargin is the most kept back: at 0 the whole movetime is searched.
TEST(UsiClock, TimeMarginOptionSetsTheMargin) {
  ProgramProcess engine({"usi"});
  engine.send("setoption name TimeMargin value 10001");
  EXPECT_EQ(engine.read_line(kPrompt),
            "info string error: TimeMargin takes a whole number from 0 to 10000, not \"10001\"");
  const auto answer = answer_to(engine, {"setoption name TimeMargin value 0", "go movetime 1000"},
                                milliseconds(1000) + kSlack);
  ASSERT_TRUE(answer);
  EXPECT_GE(answer->elapsed, milliseconds(950)) << "the default margin would stop at 800 ms";
  expect_searched_legal_move(answer->lines, "TimeMargin 0");
}

// A pondering search waits for ponderhit however long it runs; from then
// the clock of its go applies.
TEST(UsiClock, PonderhitStartsTheClock) {
  ProgramProcess engine({"usi"});
  engine.send(kMiddleGame);
  engine.send("go ponder btime 0 wtime 0 byoyomi 300");
  std::this_thread::sleep_for(milliseconds(600));
  engine.send("isready");
  const auto pondering = engine.read_until("readyok", kPrompt);
  ASSERT_TRUE(pondering);
  EXPECT_FALSE(has_line_starting(*pondering, "bestmove")) << "answered before ponderhit";
  const Clock::time_point hit = Clock::now();
  engine.send("ponderhit");
  const auto answer = engine.read_until("bestmove ", milliseconds(300) + kSlack);
  ASSERT_TRUE(answer) << "no bestmove within the byoyomi after ponderhit";
  EXPECT_LT(Clock::now() - hit, milliseconds(300) + kSlack);
  std::vector<std::string> lines = *pondering;
  lines.insert(lines.end(), answer->begin(), answer->end());
  expect_searched_legal_move(lines, "ponderhit");
  engine.send("quit");
  EXPECT_EQ(engine.wait_for_exit(kPrompt), 0);
}

}  // namespace
}  // namespace m_shougi_ai::testing
