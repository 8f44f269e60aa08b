/*
 * Decides whether a position fits the fast engine and runs the root search on it. The support test
 * works on the raw board and hand arrays first and loads a Position only once they pass, since its
 * last question, whether the side not to move stands in check, needs one. The three root search
 * overloads differ only in whose table they use and whether helpers join in; they all end in one
 * function that starts the table and deepens.
 */
#include "fast_engine/fast_search.h"

#include "fast_engine/position/attacks.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/position/make_move.h"
#include "fast_engine/search/searcher.h"

namespace m_shougi_ai::fast_engine {
namespace {

bool is_piece_code(Cell cell) {
  const std::int64_t kind = piece_kind(cell);
  // The ranges leave gaps on purpose: with the codes listed in the header, 9, 10 and 15 are
  // refused while 14 and 16 pass.
  return (kind >= kPawn && kind <= kKing) || (kind >= kPromotedPawn && kind <= kPromotedSilver) ||
         kind == kHorse || kind == kDragon;
}

bool board_is_modelled(const Cell* board) {
  BySide<int> kings = {{0, 0}};
  for (int square = 0; square < kBoardCells; ++square) {
    const Cell cell = board[square];
    if (cell == 0) continue;
    if (!is_piece_code(cell)) return false;
    // The sign of a cell gives its owner, so two kings of one side and none of the other fail
    // below, though the total is two.
    if (piece_kind(cell) == kKing) ++kings[cell > 0 ? kFirst : kSecond];
  }
  return kings[kFirst] == 1 && kings[kSecond] == 1;
}

bool hands_are_modelled(const Cell* hand) {
  for (int player = kPlayer1; player <= kPlayer2; ++player) {
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      const Cell count = hand[hand_slot(player, kind)];
      // Both bounds are inclusive: 1000 and -1000 pass, 1001 does not.
      if (count < -kLargestModelledHandCount || count > kLargestModelledHandCount) return false;
    }
  }
  return true;
}

// The host's table started for this search, and its helpers where it lends them.
RootResult search_with_table(const Cell* board, const Cell* hand, int player, int depth,
                             SearchContext& context, TranspositionTable& table, RootSplit* split,
                             const SearchFeatures& features) {
  table.start_search();
  Searcher searcher(context, table, features, split);
  return searcher.deepen(board, hand, player, depth);
}

}  // namespace

bool supports_position(const Cell* board, const Cell* hand, int player) {
  // The player is checked first, before side_of_player turns it into a side below.
  if (!is_valid_player(player) || !board_is_modelled(board) || !hands_are_modelled(hand)) {
    return false;
  }
  Position position;
  load_position(position, board, hand);
  return !in_check(position, other(side_of_player(player)));
}

RootResult fast_search_root(const Cell* board, const Cell* hand, int player, int depth,
                            SearchContext& context, const SearchFeatures& features) {
  // Lives until the search returns, so no entries carry over to a later call.
  FrameTable frame_table;
  return fast_search_root(board, hand, player, depth, context, frame_table.table(), features);
}

RootResult fast_search_root(const Cell* board, const Cell* hand, int player, int depth,
                            SearchContext& context, TranspositionTable& table,
                            const SearchFeatures& features) {
  return search_with_table(board, hand, player, depth, context, table, nullptr, features);
}

RootResult fast_search_root(const Cell* board, const Cell* hand, int player, int depth,
                            SearchContext& context, TranspositionTable& table, RootSplit& split,
                            const SearchFeatures& features) {
  return search_with_table(board, hand, player, depth, context, table, &split, features);
}

}  // namespace m_shougi_ai::fast_engine
