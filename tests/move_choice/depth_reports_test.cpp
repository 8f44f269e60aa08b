// A search with a depth listener: one call deepens from depth 1 and reports
// each depth it completes (every one, or those of the context's schedule),
// with the answer a search of that depth alone gives, on the fast path and
// on the straightforward one; a stop asked for from a report ends the
// search before the next depth.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "move_choice/best_move.h"
#include "support/test_positions.h"

namespace m_shougi_ai::testing {
namespace {

struct Report {
  int depth;
  RootResult result;
  std::uint64_t nodes;
};

class Recorder final : public DepthListener {
 public:
  void depth_completed(int depth, const RootResult& result, std::uint64_t nodes) override {
    reports.push_back({depth, result, nodes});
    if (stop_after != 0 && depth >= stop_after) stop = true;
  }

  std::vector<Report> reports;
  int stop_after = 0;  // 0: never stop
  std::atomic<bool> stop{false};
};

Position start() {
  Position position;
  position.board = start_board();
  return position;
}

Position with_two_kings() {  // a second king takes the straightforward path
  Position position = start();
  position.board[40] = kKing;
  return position;
}

// The depths a schedule names are reported, and only those: every depth
// unless the context says otherwise, by two toward the asked depth's parity
// past the depth it names.
TEST(DepthReports, EachDepthOfTheScheduleIsReportedWithItsOwnAnswer) {
  const struct {
    const char* path;
    Position position;
    int depth;
    std::optional<int> every_depth_through;
    std::vector<int> reported;
  } cases[] = {
      {"fast", start(), 4, std::nullopt, {1, 2, 3, 4}},
      {"fast", start(), 5, 2, {1, 2, 3, 5}},
      {"fast", start(), 4, 0, {2, 4}},
      {"fast", start(), 3, 6, {1, 2, 3}},
      {"straightforward", with_two_kings(), 2, std::nullopt, {1, 2}},
      {"straightforward", with_two_kings(), 3, 1, {1, 3}},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.path) + " depth " + std::to_string(c.depth) +
                             " every depth through " +
                             (c.every_depth_through ? std::to_string(*c.every_depth_through) : "-");
    Recorder recorder;
    SearchContext context;
    context.depth_listener = &recorder;
    context.every_depth_through = c.every_depth_through;
    const RootResult final_result =
        search_root(c.position.board.data(), c.position.hand.data(), kPlayer1, c.depth, context);
    ASSERT_EQ(recorder.reports.size(), c.reported.size()) << what;
    std::uint64_t previous_nodes = 0;
    for (std::size_t i = 0; i < c.reported.size(); ++i) {
      const Report& report = recorder.reports[i];
      const int depth = c.reported[i];
      SearchContext alone;
      const RootResult expected =
          search_root(c.position.board.data(), c.position.hand.data(), kPlayer1, depth, alone);
      EXPECT_EQ(report.depth, depth) << what;
      EXPECT_EQ(report.result.move_code, expected.move_code) << what << ": depth " << depth;
      EXPECT_EQ(report.result.score, expected.score) << what << ": depth " << depth;
      EXPECT_GT(report.nodes, previous_nodes) << what << ": depth " << depth;
      previous_nodes = report.nodes;
    }
    EXPECT_EQ(final_result.move_code, recorder.reports.back().result.move_code) << what;
    EXPECT_EQ(context.nodes, previous_nodes) << what;
  }
}

// A listener may change the schedule as it hears of a depth: the next depth
// follows the new one.
TEST(DepthReports, AReportMayChangeTheSchedule) {
  class Rescheduler final : public DepthListener {
   public:
    explicit Rescheduler(SearchContext& context) : context_(context) {}
    void depth_completed(int depth, const RootResult&, std::uint64_t) override {
      depths.push_back(depth);
      if (depth == 1) context_.every_depth_through = 3;
    }
    std::vector<int> depths;

   private:
    SearchContext& context_;
  };
  for (const Position& position : {start(), with_two_kings()}) {
    SearchContext context;
    Rescheduler rescheduler(context);
    context.depth_listener = &rescheduler;
    context.every_depth_through = 0;  // 1, 3 unless the listener changes it
    search_root(position.board.data(), position.hand.data(), kPlayer1, 3, context);
    EXPECT_EQ(rescheduler.depths, (std::vector<int>{1, 2, 3}));
  }
}

TEST(DepthReports, AStopFromAReportEndsTheSearchBeforeTheNextDepth) {
  const Position position = start();
  Recorder recorder;
  recorder.stop_after = 2;
  SearchContext context;
  context.depth_listener = &recorder;
  context.stop_request = &recorder.stop;
  search_root(position.board.data(), position.hand.data(), kPlayer1, kMaxSearchDepth, context);
  EXPECT_TRUE(context.stopped);
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_LE(context.nodes, recorder.reports.back().nodes + 1) << "depth 3 went on searching";
}

// Nodes are the positions the search enters, played or settled without
// being played. The depth-1 iteration from the start enters each of the 30
// leaves once, or twice when a null-window test is followed by a search for
// the exact value; the depth-2 iteration enters the 30 first moves' nodes
// that way and, below each, at most one leaf per reply (30 of them).
TEST(DepthReports, NodesCountEveryPositionEntered) {
  const Position position = start();
  Recorder recorder;
  SearchContext context;
  context.depth_listener = &recorder;
  search_root(position.board.data(), position.hand.data(), kPlayer1, 2, context);
  ASSERT_EQ(recorder.reports.size(), 2u);
  const std::uint64_t depth_one_nodes = recorder.reports[0].nodes;
  EXPECT_GE(depth_one_nodes, 30u);
  EXPECT_LE(depth_one_nodes, 60u);
  const std::uint64_t depth_two_nodes = recorder.reports[1].nodes - depth_one_nodes;
  EXPECT_GT(depth_two_nodes, 30u + 30u);
  EXPECT_LE(depth_two_nodes, 60u * (1 + 30));
}

}  // namespace
}  // namespace m_shougi_ai::testing
