// Small helpers that make rules tests read like the rules.
#pragma once

#include <vector>

#include "rules/rules.h"
#include "support/test_positions.h"

namespace m_shougi_ai::testing {

// Every square the movement test lets the piece on `from` reach for `player`.
inline std::vector<int> reachable_squares(const Board& board, int from, int player) {
  std::vector<int> squares;
  for (int to = 0; to < kBoardCells; ++to) {
    if (calc_can_move(board.data(), from, to, player)) squares.push_back(to);
  }
  return squares;
}

struct Move {
  int from;
  int to;
  int drop_kind;
  bool operator==(const Move&) const = default;
};

inline std::vector<Move> legal_moves(const Board& board, const Hand& hand, int player) {
  MoveList list;
  generate_all_legal_moves(board.data(), hand.data(), player, list);
  std::vector<Move> moves;
  for (int i = 0; i < list.move_count; ++i) {
    moves.push_back({list.from_list[i], list.to_list[i], list.drop_list[i]});
  }
  return moves;
}

inline std::vector<Move> drops_of(int kind, std::initializer_list<int> squares) {
  std::vector<Move> moves;
  for (int square : squares) moves.push_back({kNoSquare, square, kind});
  return moves;
}

}  // namespace m_shougi_ai::testing
