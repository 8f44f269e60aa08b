// The fast search against the straightforward one on fuzzed positions at
// depths 1 and 2: both must choose the same move with the same score.
// Positions the fast search does not model (fast_engine::supports_position)
// are skipped: those are searched by the straightforward search anyway.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fast_engine/fast_search.h"
#include "fuzz_input.h"
#include "search/search.h"

namespace m_shougi_ai::fuzzing {
namespace {

void compare_searches(const Cell* board, const Cell* hand, int player, int depth) {
  SearchContext fast_context;
  SearchContext straightforward_context;
  const RootResult fast = fast_engine::fast_search_root(board, hand, player, depth, fast_context);
  const RootResult straightforward =
      straightforward_search_root(board, hand, player, depth, straightforward_context);
  if (fast.move_code == straightforward.move_code && fast.score == straightforward.score) return;
  std::fprintf(stderr,
               "depth %d, player %d: fast search chose %d (score %d), "
               "straightforward search %d (score %d)\n",
               depth, player, fast.move_code, fast.score, straightforward.move_code,
               straightforward.score);
  std::abort();
}

}  // namespace
}  // namespace m_shougi_ai::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m_shougi_ai;
  fuzzing::FuzzInput input(data, size);
  std::array<Cell, kBoardCells> board;
  std::array<Cell, kHandSlots> hand;
  for (Cell& cell : board) cell = fuzzing::fuzzed_cell(input);
  for (Cell& count : hand) count = fuzzing::fuzzed_hand_count(input);
  const int player = input.byte() % 2 == 0 ? kPlayer1 : kPlayer2;
  if (!fast_engine::supports_position(board.data(), hand.data(), player)) return -1;
  for (int depth = 1; depth <= 2; ++depth) {
    fuzzing::compare_searches(board.data(), hand.data(), player, depth);
  }
  return 0;
}
