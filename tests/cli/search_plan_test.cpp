#include "cli/search_plan.h"

#include <gtest/gtest.h>

#include "cli/search_report.h"
#include "move_choice/best_move.h"
#include "notation/text_fields.h"

namespace m_shougi_ai {
namespace {

SearchPlan plan_for(std::string_view go_words, int player = kPlayer1,
                    Milliseconds largest_margin = Milliseconds(200)) {
  const ParsedGo parsed = parse_go(split_words(go_words));
  return plan_search(parsed.request, player, EngineOptions{kDefaultDepth, largest_margin});
}

std::optional<Milliseconds> ms(int count) { return Milliseconds(count); }

TEST(SearchPlan, LimitsFollowTheGoParameters) {
  const struct {
    std::string go;
    int player;
    int max_depth;
    std::optional<Milliseconds> soft;
    std::optional<Milliseconds> hard;
    std::optional<Milliseconds> first_depth;
  } cases[] = {
      {"", kPlayer1, 4, {}, {}, {}},
      {"depth 6", kPlayer1, 6, {}, {}, {}},
      {"depth 99", kPlayer1, kMaxSearchDepth, {}, {}, {}},
      {"infinite", kPlayer1, kMaxSearchDepth, {}, {}, {}},
      // The margin is a third of the time, at most TimeMargin (200 ms).
      {"movetime 1000", kPlayer1, kMaxSearchDepth, ms(800), ms(800), ms(800)},
      {"movetime 500", kPlayer1, kMaxSearchDepth, ms(334), ms(334), ms(334)},
      {"movetime 100", kPlayer1, kMaxSearchDepth, ms(67), ms(67), ms(67)},
      {"movetime 0", kPlayer1, kMaxSearchDepth, ms(0), ms(0), ms(0)},
      // Pure byoyomi: all of it but the margin.
      {"btime 0 wtime 0 byoyomi 1000", kPlayer1, kMaxSearchDepth, ms(800), ms(800), ms(800)},
      {"btime 0 wtime 0 byoyomi 300", kPlayer2, kMaxSearchDepth, ms(200), ms(200), ms(200)},
      {"btime 0 wtime 0 byoyomi 100", kPlayer2, kMaxSearchDepth, ms(67), ms(67), ms(67)},
      {"depth 3 btime 0 wtime 0 byoyomi 1000", kPlayer1, 3, ms(800), ms(800), ms(800)},
      // Main time: a twentieth of it, and no new depth after half of that;
      // depth 1 may use all the time but the margin.
      {"btime 60000 wtime 1000", kPlayer1, kMaxSearchDepth, ms(1500), ms(3000), ms(59800)},
      {"btime 60000 wtime 1000", kPlayer2, kMaxSearchDepth, ms(25), ms(50), ms(800)},
      {"btime 150 wtime 150", kPlayer1, kMaxSearchDepth, ms(3), ms(7), ms(100)},
      // The byoyomi comes on top of the main-time share, for both limits.
      {"btime 30000 wtime 30000 byoyomi 5000", kPlayer1, kMaxSearchDepth, ms(5750), ms(6500),
       ms(34800)},
      // The increment counts toward the share, never beyond the time left.
      {"btime 10000 wtime 10000 binc 2000 winc 2000", kPlayer2, kMaxSearchDepth, ms(1250), ms(2500),
       ms(9800)},
      {"btime 100 wtime 100 binc 5000 winc 5000", kPlayer1, kMaxSearchDepth, ms(67), ms(67),
       ms(67)},
      {"btime 1000 wtime 1000 binc 5000 winc 5000", kPlayer1, kMaxSearchDepth, ms(800), ms(800),
       ms(800)},
  };
  for (const auto& c : cases) {
    const SearchPlan plan = plan_for(c.go, c.player);
    EXPECT_EQ(plan.max_depth, c.max_depth) << c.go;
    EXPECT_EQ(plan.soft_limit, c.soft) << c.go;
    EXPECT_EQ(plan.hard_limit, c.hard) << c.go;
    EXPECT_EQ(plan.first_depth_limit, c.first_depth) << c.go;
    EXPECT_EQ(plan.infinite, c.go == "infinite") << c.go;
  }
}

// Where the clock decides the depth, the deepening goes by two past depth
// 4; a depth asked for, or an infinite search, hears of every depth.
TEST(SearchPlan, UnderAClockTheDeepeningGoesByTwoPastDepthFour) {
  const struct {
    std::string go;
    std::optional<int> every_depth_through;
  } cases[] = {
      {"", std::nullopt},
      {"depth 9", std::nullopt},
      {"infinite", std::nullopt},
      {"movetime 1000", 4},
      {"btime 0 wtime 0 byoyomi 1000", 4},
      {"btime 60000 wtime 60000 binc 1000 winc 1000", 4},
      {"ponder btime 0 wtime 0 byoyomi 1000", 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plan_for(c.go).every_depth_through, c.every_depth_through) << c.go;
  }
}

// TimeMargin caps the margin; the third of the time still applies below it.
TEST(SearchPlan, TimeMarginCapsTheMargin) {
  EXPECT_EQ(plan_for("btime 0 wtime 0 byoyomi 1000", kPlayer1, Milliseconds(50)).hard_limit,
            ms(950));
  EXPECT_EQ(plan_for("btime 0 wtime 0 byoyomi 1000", kPlayer1, Milliseconds(0)).hard_limit,
            ms(1000));
  EXPECT_EQ(plan_for("movetime 100", kPlayer1, Milliseconds(10000)).hard_limit, ms(67));
}

TEST(SearchPlan, PonderKeepsTheClockForLater) {
  const SearchPlan plan = plan_for("ponder btime 0 wtime 0 byoyomi 1000");
  EXPECT_TRUE(plan.ponder);
  EXPECT_EQ(plan.hard_limit, ms(800));
}

TEST(GoRequest, BadParametersAreNamedAndSkipped) {
  const ParsedGo parsed =
      parse_go(split_words("depth x btime 1000 nodes 500 depth 0 wibble depth 30 byoyomi"));
  EXPECT_EQ(parsed.request.black_time, ms(1000));
  EXPECT_EQ(parsed.request.depth, kMaxSearchDepth);
  EXPECT_FALSE(parsed.request.byoyomi);
  const std::vector<std::string> expected = {
      "go depth needs a whole number",
      "unknown go parameter \"x\"",
      "go nodes is not supported: searching without a node limit",
      "go depth must be at least 1",
      "unknown go parameter \"wibble\"",
      "go depth 30 is searched 20 plies deep, the deepest search",
      "go byoyomi needs a whole number"};
  EXPECT_EQ(parsed.complaints, expected);
}

TEST(UsiScore, CentipawnsAndMatesFromTheSideToMove) {
  const struct {
    std::int32_t root_score;
    int player;
    int depth;
    std::string text;
  } cases[] = {
      {12, kPlayer1, 4, "cp 120"},
      {12, kPlayer2, 4, "cp -120"},
      {0, kPlayer2, 4, "cp 0"},
      {kMateBase + 3, kPlayer1, 4, "mate 1"},      // side 2 mated one ply down
      {-(kMateBase + 1), kPlayer1, 4, "mate -3"},  // side 1 mated three plies down
      {-(kMateBase + 3), kPlayer2, 4, "mate 1"},
      {kMateBase + 1, kPlayer2, 6, "mate -5"},
      {kMateBase + 5, kPlayer1, 4, "cp 999940"},  // beyond the depth: no mate
      {kInfiniteScore, kPlayer1, 3, "cp 9999990"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(usi_score(c.root_score, c.player, c.depth), c.text) << c.root_score;
  }
}

}  // namespace
}  // namespace m_shougi_ai
