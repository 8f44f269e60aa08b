// The five exported entry points on arbitrary boards, hands and arguments, in
// and out of the contract. Besides the sanitizers' own checks: the arrays come
// back unchanged, every answer is in its documented range, and the move
// get_best_move chooses is one the rules entry points accept.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "shougi_ai.h"

namespace m_shougi_ai::fuzzing {
namespace {

using Board = std::array<Cell, kBoardCells>;
using Hand = std::array<Cell, kHandSlots>;

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "entry point fuzzer: %s\n", what);
  std::abort();
}

bool is_truth_value(std::int32_t answer) { return answer == 0 || answer == 1; }

bool has_any_legal_move(const Board& board, const Hand& hand, int player) {
  for (int from = 0; from < kBoardCells; ++from) {
    for (int to = 0; to < kBoardCells; ++to) {
      if (get_legal_moves(board.data(), from, to, player) == 1) return true;
    }
  }
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    if (hand[hand_slot(player, kind)] <= 0) continue;
    for (int to = 0; to < kBoardCells; ++to) {
      if (calc_can_drop(board.data(), to, player, kind) == 1) return true;
    }
  }
  return false;
}

// A move code names a move the rules accept for `player`: a board move that
// get_legal_moves accepts, or a drop that calc_can_drop accepts of a piece
// the side holds; 0 only when the side has no legal move at all, -9900 only
// when it has one.
void check_move_code(std::int32_t code, const Board& board, const Hand& hand, int player) {
  if (code == SHOUGI_AI_NO_MOVE_BEAT_BOUND) {
    require(has_any_legal_move(board, hand, player), "-9900 answered without a legal move");
  } else if (code == 0) {
    require(!has_any_legal_move(board, hand, player), "0 answered although a legal move exists");
  } else if (code > 0) {
    require(code % 100 == 0, "board move code with a drop kind");
    const int from = code / 10000;
    const int to = code / 100 % 100;
    require(get_legal_moves(board.data(), from, to, player) == 1, "chosen board move is illegal");
  } else {
    const std::int64_t drop = -static_cast<std::int64_t>(code);
    require(drop / 10000 == 1, "drop code without its 10000");
    const int to = static_cast<int>(drop / 100 % 100);
    const int kind = static_cast<int>(drop % 100);
    require(kind >= kFirstHandKind && kind <= kLastHandKind, "drop of no hand kind");
    require(calc_can_drop(board.data(), to, player, kind) == 1, "chosen drop is illegal");
    require(hand[hand_slot(player, kind)] > 0, "chosen drop of a piece not in hand");
  }
}

void run(FuzzInput& input) {
  Board board;
  Hand hand;
  for (Cell& cell : board) cell = fuzzed_cell(input);
  for (Cell& count : hand) count = fuzzed_hand_count(input);
  const Board board_before = board;
  const Hand hand_before = hand;

  const std::int32_t player = input.argument(kPlayer1, kPlayer2);
  const bool valid_player = is_valid_player(player);
  for (int probe = 0; probe < 4; ++probe) {
    const std::int32_t from = input.argument(0, kBoardCells - 1);
    const std::int32_t to = input.argument(0, kBoardCells - 1);
    const std::int32_t kind = input.argument(kFirstHandKind, kLastHandKind);
    const std::int32_t legal = get_legal_moves(board.data(), from, to, player);
    require(is_truth_value(legal), "get_legal_moves out of range");
    require(legal == 0 || (valid_player && is_on_board(from) && is_on_board(to)),
            "get_legal_moves accepted arguments outside the contract");
    const std::int32_t droppable = calc_can_drop(board.data(), to, player, kind);
    require(is_truth_value(droppable), "calc_can_drop out of range");
    require(droppable == 0 || (valid_player && is_on_board(to) && kind >= kFirstHandKind &&
                               kind <= kLastHandKind),
            "calc_can_drop accepted arguments outside the contract");
    require(droppable == 0 || board[to] == 0, "calc_can_drop accepted an occupied square");
  }

  const std::int32_t attacked = check_king_safety(board.data(), player);
  require(is_truth_value(attacked), "check_king_safety out of range");
  require(attacked == 0 || valid_player, "check_king_safety answered a bad player");

  const std::int32_t status = check_win_status(board.data(), player, hand.data());
  const std::int32_t winner_if_mated = player == kPlayer1 ? 2 : 1;
  require(status == 0 || (valid_player && status == winner_if_mated),
          "check_win_status out of range");
  require(status == 0 || attacked == 1, "checkmate without check");

  // Depths stay small: a fuzz input must finish in milliseconds.
  const std::uint8_t depth_choice = input.byte();
  const std::int32_t depth = depth_choice < 0xF0   ? depth_choice % 3
                             : depth_choice < 0xF8 ? -1
                                                   : INT32_MIN;
  const std::int32_t move_number = input.argument(1, 3);
  const std::int32_t code = get_best_move(board.data(), hand.data(), player, move_number, depth);

  require(board == board_before && hand == hand_before, "an entry point wrote to its arrays");
  if (!valid_player) {
    require(code == 0, "get_best_move answered a bad player");
    return;
  }
  check_move_code(code, board, hand, player);
  if (move_number == 1 && get_legal_moves(board.data(), 61, 52, player) == 1) {
    require(code == 615200, "the opening move was not answered at move 1");
  }
  if (status != 0) require(code == 0, "a checkmated side was given a move");
}

}  // namespace
}  // namespace m_shougi_ai::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  m_shougi_ai::fuzzing::FuzzInput input(data, size);
  m_shougi_ai::fuzzing::run(input);
  return 0;
}
