// Generation of every legal move of a side, in the fixed order the search
// relies on to break ties: board moves by origin then destination, then drops
// by kind then destination.
#include "rules/rules.h"

namespace m_shougi_ai {

void generate_all_legal_moves(const Cell* board, const Cell* hand, int player,
                              std::int32_t* from_list, std::int32_t* to_list,
                              std::int32_t* drop_list, std::int32_t& move_count) {
  move_count = 0;
  auto append = [&](int from, int to, int kind) {
    from_list[move_count] = from;
    to_list[move_count] = to;
    drop_list[move_count] = kind;
    ++move_count;
  };

  for (int from = 0; from < kBoardCells; ++from) {
    if (!belongs_to(board[from], player)) continue;
    for (int to = 0; to < kBoardCells; ++to) {
      if (to != from && get_legal_moves(board, from, to, player)) append(from, to, 0);
    }
  }

  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    if (hand[hand_slot(player, kind)] <= 0) continue;
    for (int to = 0; to < kBoardCells; ++to) {
      if (calc_can_drop(board, to, player, kind)) append(kNoSquare, to, kind);
    }
  }
}

}  // namespace m_shougi_ai
