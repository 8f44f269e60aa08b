// Every entry point called from several threads at once, on the same
// read-only arrays and on arrays of each thread's own, gives exactly the
// answers of single-threaded calls and leaves the arrays as they were. The
// test suite also runs under ThreadSanitizer (scripts/test), which reports
// any write to the shared arrays and any state the calls share.
#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <random>
#include <thread>
#include <vector>

#include "shougi_ai.h"
#include "support/test_positions.h"

namespace m_shougi_ai::testing {
namespace {

constexpr int kThreads = 4;

// One call of one entry point, with everything but the arrays.
struct Call {
  enum Kind { kBestMove, kLegalMove, kKingSafety, kDrop, kWinStatus } kind;
  std::int32_t a = 0, b = 0, c = 0;
};

std::int32_t answer(const Call& call, const Position& position) {
  const Cell* board = position.board.data();
  const Cell* hand = position.hand.data();
  switch (call.kind) {
    case Call::kBestMove: return get_best_move(board, hand, call.a, call.b, call.c);
    case Call::kLegalMove: return get_legal_moves(board, call.a, call.b, call.c);
    case Call::kKingSafety: return check_king_safety(board, call.a);
    case Call::kDrop: return calc_can_drop(board, call.a, call.b, call.c);
    case Call::kWinStatus: return check_win_status(board, call.a, hand);
  }
  return -1;
}

// Searches at depths 1 and 2 (and the opening move at move 1) for both
// sides, the king and checkmate questions, and random board moves and drops.
std::vector<Call> calls_for_a_position(std::mt19937& rng) {
  std::uniform_int_distribution<int> square(0, kBoardCells - 1);
  std::uniform_int_distribution<int> kind(kFirstHandKind, kLastHandKind);
  std::vector<Call> calls;
  for (int player : {kPlayer1, kPlayer2}) {
    calls.push_back({Call::kBestMove, player, 1, 1});
    calls.push_back({Call::kBestMove, player, 5, 2});
    calls.push_back({Call::kKingSafety, player});
    calls.push_back({Call::kWinStatus, player});
    for (int i = 0; i < 40; ++i) {
      calls.push_back({Call::kLegalMove, square(rng), square(rng), player});
      calls.push_back({Call::kDrop, square(rng), player, kind(rng)});
    }
  }
  return calls;
}

struct Workload {
  std::vector<Position> positions;
  std::vector<std::vector<Call>> calls;             // per position
  std::vector<std::vector<std::int32_t>> expected;  // single-threaded answers
};

// Game positions of several lengths, sparse positions with hands (the side
// not to move may be in check: the straightforward search takes those) and
// the start position.
Workload make_workload() {
  std::mt19937 rng(77);
  Workload work;
  work.positions.push_back({start_board(), {}, kPlayer1});
  for (int plies : {10, 30, 60, 90}) work.positions.push_back(random_game_position(rng, plies));
  for (int pieces : {4, 10}) work.positions.push_back(random_sparse_position(rng, pieces));
  for (const Position& position : work.positions) {
    work.calls.push_back(calls_for_a_position(rng));
    std::vector<std::int32_t>& answers = work.expected.emplace_back();
    for (const Call& call : work.calls.back()) answers.push_back(answer(call, position));
  }
  return work;
}

// Thread `index` goes through every call of every position, starting at a
// different position from the other threads, and counts differing answers.
int mismatches_of_a_thread(const Workload& work, const std::vector<Position>& positions,
                           int index) {
  int mismatches = 0;
  const int count = static_cast<int>(positions.size());
  for (int step = 0; step < count; ++step) {
    const int p = (index + step) % count;
    for (std::size_t c = 0; c < work.calls[p].size(); ++c) {
      if (answer(work.calls[p][c], positions[p]) != work.expected[p][c]) ++mismatches;
    }
  }
  return mismatches;
}

void expect_arrays_unchanged(const std::vector<Position>& positions, const Workload& work) {
  for (std::size_t p = 0; p < positions.size(); ++p) {
    EXPECT_EQ(positions[p].board, work.positions[p].board);
    EXPECT_EQ(positions[p].hand, work.positions[p].hand);
  }
}

// Runs kThreads threads, released together so that their calls overlap;
// thread i works on arrays_of_thread(i).
template <typename ArraysOfThread>
std::vector<int> run_threads(const Workload& work, ArraysOfThread arrays_of_thread) {
  std::vector<int> mismatches(kThreads, 0);
  std::latch all_started(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      all_started.arrive_and_wait();
      mismatches[i] = mismatches_of_a_thread(work, arrays_of_thread(i), i);
    });
  }
  for (std::thread& thread : threads) thread.join();
  return mismatches;
}

TEST(ConcurrentCalls, SameArraysGiveTheSingleThreadedAnswers) {
  const Workload work = make_workload();
  const std::vector<Position> shared = work.positions;
  const std::vector<int> mismatches =
      run_threads(work, [&](int) -> const std::vector<Position>& { return shared; });
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(mismatches[i], 0) << "thread " << i;
  expect_arrays_unchanged(shared, work);
}

TEST(ConcurrentCalls, EachThreadsOwnArraysGiveTheSingleThreadedAnswers) {
  const Workload work = make_workload();
  const std::vector<std::vector<Position>> own(kThreads, work.positions);
  const std::vector<int> mismatches =
      run_threads(work, [&](int i) -> const std::vector<Position>& { return own[i]; });
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(mismatches[i], 0) << "thread " << i;
    expect_arrays_unchanged(own[i], work);
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
