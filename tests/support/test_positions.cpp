/*
 * Builds the positions that the tests run on: hand-placed boards, the start position, mirror
 * images and random positions. Squares run from 0 to 80 row by row, and side 2's pieces are
 * negative. The random builders draw from the caller's generator, so successive calls continue one
 * sequence, and the order of draws determines the result. Random play relies on the rules code
 * under test to list and make its moves, while the sparse builder places pieces without consulting
 * it.
 */
#include "support/test_positions.h"

#include "rules/rules.h"

namespace m_shougi_ai::testing {

// Squares that are not listed stay empty, and a square listed twice keeps the last piece. Indexes
// must be within 0 to 80.
Board board_with(std::initializer_list<std::pair<int, Cell>> pieces) {
  Board board{};
  for (const auto& [square, cell] : pieces) board[square] = cell;
  return board;
}

Board start_board() {
  Board board{};
  const Cell back_rank[9] = {kLance, kKnight, kSilver, kGold, kKing,
                             kGold,  kSilver, kKnight, kLance};
  for (int column = 0; column < 9; ++column) {
    board[square_at(0, column)] = -back_rank[column];
    board[square_at(2, column)] = -kPawn;
    board[square_at(6, column)] = kPawn;
    board[square_at(8, column)] = back_rank[column];
  }
  // These four squares break the left-right symmetry of the setup, but they still match under a
  // half turn: 80 - 10 = 70 for the rooks and 80 - 16 = 64 for the bishops.
  board[10] = -kRook;
  board[16] = -kBishop;
  board[64] = kBishop;
  board[70] = kRook;
  return board;
}

// A half turn of the board, which is its own inverse: 4 goes to 76 and 76 back to 4, while the
// centre 40 stays.
int mirrored_square(int square) { return kBoardCells - 1 - square; }

Position mirrored(const Position& position) {
  Position result;
  for (int square = 0; square < kBoardCells; ++square) {
    const Cell cell = position.board[square];
    // -INT_MIN has no 32-bit value; such a cell maps onto itself.
    result.board[mirrored_square(square)] =
        piece_for(piece_kind(cell), cell > 0 ? kPlayer2 : kPlayer1);
  }
  // The whole hand is copied first so that slots outside the droppable kinds keep their values;
  // the loop then exchanges the two sides' counts.
  result.hand = position.hand;
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    result.hand[hand_slot(kPlayer1, kind)] = position.hand[hand_slot(kPlayer2, kind)];
    result.hand[hand_slot(kPlayer2, kind)] = position.hand[hand_slot(kPlayer1, kind)];
  }
  result.side_to_move = opponent_of(position.side_to_move);
  return result;
}

// Plays up to `plies` random legal moves and stops early when the side to move has none, so the
// result may be a finished game.
Position random_game_position(std::mt19937& rng, int plies) {
  Position position;
  position.board = start_board();
  MoveList moves;
  for (int ply = 0; ply < plies; ++ply) {
    generate_all_legal_moves(position.board.data(), position.hand.data(), position.side_to_move,
                             moves);
    if (moves.move_count == 0) break;
    const int pick = std::uniform_int_distribution<int>(0, moves.move_count - 1)(rng);
    // The successor is built in a separate object because make_move still reads the old position
    // while writing the new one.
    Position next;
    make_move(position.board.data(), position.hand.data(), moves.from_list[pick],
              moves.to_list[pick], moves.drop_list[pick], position.side_to_move, next.board.data(),
              next.hand.data());
    next.side_to_move = opponent_of(position.side_to_move);
    position = next;
  }
  return position;
}

// Gives each side exactly one king, since kKinds leaves kings out. Nothing else is enforced: kings
// may stand in check, and a column may hold two pawns of one side.
Position random_sparse_position(std::mt19937& rng, int extra_pieces) {
  static constexpr Cell kKinds[] = {
      kPawn,         kLance,         kKnight,         kSilver,         kGold,  kBishop, kRook,
      kPromotedPawn, kPromotedLance, kPromotedKnight, kPromotedSilver, kHorse, kDragon};
  std::uniform_int_distribution<int> any_square(0, kBoardCells - 1);
  std::uniform_int_distribution<int> any_kind(0, static_cast<int>(std::size(kKinds)) - 1);
  std::uniform_int_distribution<int> coin(0, 1);
  std::uniform_int_distribution<int> hand_count(0, 2);

  Position position;
  // Redraws until it hits an empty square, so it would never finish on a full board. With the two
  // kings, at most 79 extra pieces fit.
  auto place = [&](Cell cell) {
    int square;
    do square = any_square(rng);
    while (position.board[square] != kEmpty);
    position.board[square] = cell;
  };
  place(kKing);
  place(-kKing);
  for (int i = 0; i < extra_pieces; ++i) {
    const Cell kind = kKinds[any_kind(rng)];
    place(coin(rng) ? kind : -kind);
  }
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    // The draw is 0, 1 or 2 and only 2 gives a piece, so each kind is in hand about one time in
    // three.
    position.hand[hand_slot(kPlayer1, kind)] = hand_count(rng) == 2 ? 1 : 0;
    position.hand[hand_slot(kPlayer2, kind)] = hand_count(rng) == 2 ? 1 : 0;
  }
  position.side_to_move = coin(rng) ? kPlayer1 : kPlayer2;
  return position;
}

}  // namespace m_shougi_ai::testing
