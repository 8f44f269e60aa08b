// The move choice behind get_best_move on worked positions: the fixed
// opening move, special codes, mates for both sides, move codes, and the
// stack a search of any depth needs.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

#include "move_choice/best_move.h"
#include "shougi_ai.h"
#include "support/test_positions.h"
#include "support/thread_stack.h"

namespace m_shougi_ai::testing {
namespace {

Hand one_of(int slot) {
  Hand hand{};
  hand[slot] = 1;
  return hand;
}

struct ChoiceCase {
  const char* name;
  Board board;
  Hand hand;
  int player;
  int move_number;
  int depth;
  std::int32_t code;
};

TEST(BestMove, WorkedChoices) {
  const Board start = start_board();
  const Board kings = board_with({{76, 8}, {4, -8}});
  const Board filter_at_depth3 = board_with({{80, 8}, {65, 1}, {61, -5}, {69, -5}, {29, -8}});
  const ChoiceCase cases[] = {
      {"root finds the mate an inner node skips", board_with({{4, -8}, {21, 5}, {22, 1}, {76, 8}}),
       Hand{}, 1, 2, 1, 211300},
      {"side 2 mates with a promoting pawn", board_with({{76, 8}, {59, -5}, {58, -1}, {4, -8}}),
       Hand{}, 2, 2, 1, 586700},
      {"gold drop mates", board_with({{4, -8}, {22, 1}, {76, 8}}), one_of(5), 1, 2, 1, -11305},
      {"kings only, side 1", kings, Hand{}, 1, 2, 1, 766600},
      {"kings only, side 2", kings, Hand{}, 2, 2, 1, 40300},
      {"only legal move", filter_at_depth3, Hand{}, 1, 2, 2, 655600},
      {"nothing beats the bound", filter_at_depth3, Hand{}, 1, 2, 3, -9900},
      {"start position side 1", start, Hand{}, 1, 2, 1, 564700},
      {"start position side 2", start, Hand{}, 2, 2, 1, 243300},
      {"start position side 1 depth 2", start, Hand{}, 1, 2, 2, 564700},
      {"start position side 2 depth 2", start, Hand{}, 2, 2, 2, 243300},
      {"mated side has no move", board_with({{4, -8}, {13, 5}, {22, 1}, {3, -1}, {5, -1}, {76, 8}}),
       Hand{}, 2, 2, 1, 0},
      {"opening move", start, Hand{}, 1, 1, 3, 615200},
      {"depth below 1 searches 1", kings, Hand{}, 1, 2, -5, 766600},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(::get_best_move(c.board.data(), c.hand.data(), c.player, c.move_number, c.depth),
              c.code)
        << c.name;
  }
}

TEST(BestMove, OpeningMoveOnlyWhereItIsLegal) {
  const Board start = start_board();
  // Side 2 has no piece on 61: its first move is searched.
  EXPECT_EQ(::get_best_move(start.data(), Hand{}.data(), 2, 1, 1), 243300);
  // Without the pawn on 61 side 1's first move is searched too.
  Board no_pawn = start;
  no_pawn[61] = 0;
  const std::int32_t searched = ::get_best_move(no_pawn.data(), Hand{}.data(), 1, 1, 1);
  EXPECT_NE(searched, 615200);
  EXPECT_EQ(searched, ::get_best_move(no_pawn.data(), Hand{}.data(), 1, 2, 1));
}

TEST(BestMove, MoveCodes) {
  EXPECT_EQ(encode_move(kNoSquare, 40, kPawn), -14001);
  EXPECT_EQ(encode_move(4, 13, 0), 41300);
  EXPECT_EQ(encode_move(0, 9, 0), 900);
}

TEST(BestMove, MateInOneForBothSides) {
  // Mirror images of the same mate: each side finds it at depth 1.
  Position side1;
  side1.board = board_with({{4, -8}, {22, 1}, {76, 8}});
  side1.hand = one_of(5);
  const Position side2 = mirrored(side1);
  EXPECT_EQ(::get_best_move(side1.board.data(), side1.hand.data(), 1, 2, 1), -11305);
  EXPECT_EQ(::get_best_move(side2.board.data(), side2.hand.data(), 2, 2, 1),
            -(10000 + 67 * 100 + 5));
}

struct HugeDepthSearch {
  Position position;
  std::atomic<bool> stop_request{false};
  bool stopped = false;
};

void* search_at_int_max_depth(void* argument) {
  auto* search = static_cast<HugeDepthSearch*>(argument);
  SearchContext context;
  context.stop_request = &search->stop_request;
  search_root(search->position.board.data(), search->position.hand.data(),
              search->position.side_to_move, INT_MAX, context);
  search->stopped = context.stopped;
  return nullptr;
}

// A search asked for any depth keeps within a 1 MiB thread stack (the
// default on Windows), on the fast path and on the straightforward one;
// the search is stopped from outside once it is well under way.
TEST(SearchRoot, HugeDepthFitsASmallThreadStack) {
  Position ordinary;
  ordinary.board = start_board();
  Position two_kings = ordinary;  // a second king takes the straightforward path
  two_kings.board[40] = kKing;
  for (const Position& position : {ordinary, two_kings}) {
    HugeDepthSearch search;
    search.position = position;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kSmallThreadStackBytes), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, search_at_int_max_depth, &search), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    search.stop_request = true;
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(search.stopped);
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
