// Properties over many random positions: inputs are left untouched, the
// mirrored position with the sides swapped gives the mirrored answers, and
// the generator lists exactly the moves the single-move tests accept.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/rules_helpers.h"

namespace m_shougi_ai::testing {
namespace {

// Mixes two sources: even indexes are positions reached by random play from the start, odd ones
// are scattered pieces that real play might never produce. The fixed seed makes runs repeatable
// with a given standard library. The output of mt19937 is fixed by the standard, but that of
// uniform_int_distribution is not, so another library may draw other positions.
std::vector<Position> random_positions(unsigned seed, int count) {
  std::mt19937 rng(seed);
  std::vector<Position> positions;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      positions.push_back(
          random_game_position(rng, std::uniform_int_distribution<int>(0, 80)(rng)));
    } else {
      positions.push_back(
          random_sparse_position(rng, std::uniform_int_distribution<int>(0, 14)(rng)));
    }
  }
  return positions;
}

// The kNoSquare marker of a drop is passed through unchanged, as mirroring it like a square would
// destroy its meaning. The board move 54 to 45 becomes 26 to 35.
Move mirrored_move(const Move& move) {
  return {move.from == kNoSquare ? kNoSquare : mirrored_square(move.from), mirrored_square(move.to),
          move.drop_kind};
}

// Mirroring reverses the order of squares, so mirrored lists can only be compared after sorting.
// Duplicates are kept and would still show up as a difference.
std::vector<Move> sorted(std::vector<Move> moves) {
  std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
    return std::tie(a.from, a.to, a.drop_kind) < std::tie(b.from, b.to, b.drop_kind);
  });
  return moves;
}

// Rebuilds the move list by brute force, asking the single-move tests about every candidate. The
// loops follow the generator's own order, board moves by origin and destination and then drops by
// kind and square, so the lists are compared unsorted and the order is tested too.
TEST(RulesProperties, GeneratorAgreesWithSingleMoveTests) {
  for (const Position& p : random_positions(11, 150)) {
    const int side = p.side_to_move;
    std::vector<Move> accepted;
    for (int from = 0; from < kBoardCells; ++from) {
      if (!belongs_to(p.board[from], side)) continue;
      for (int to = 0; to < kBoardCells; ++to) {
        if (to != from && get_legal_moves(p.board.data(), from, to, side))
          accepted.push_back({from, to, 0});
      }
    }
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      // calc_can_drop is not given the hand, so whether the side holds the piece has to be checked
      // here.
      if (p.hand[hand_slot(side, kind)] <= 0) continue;
      for (int to = 0; to < kBoardCells; ++to) {
        if (calc_can_drop(p.board.data(), to, side, kind))
          accepted.push_back({kNoSquare, to, kind});
      }
    }
    const std::vector<Move> generated = legal_moves(p.board, p.hand, side);
    EXPECT_EQ(generated, accepted);
    const bool mated = check_win_status(p.board.data(), side, p.hand.data()) != 0;
    // A side is mated exactly when it has no legal move and its king is attacked. This ties
    // check_win_status to the generator as well.
    EXPECT_EQ(mated, generated.empty() && check_king_safety(p.board.data(), side) == 1);
  }
}

// Swapping the sides makes `other` play in the mirror the part that `side` plays in the original,
// so each question is asked with the player exchanged.
TEST(RulesProperties, MirroredPositionGivesMirroredAnswers) {
  for (const Position& p : random_positions(23, 120)) {
    const Position m = mirrored(p);
    const int side = p.side_to_move;
    const int other = m.side_to_move;
    ASSERT_EQ(check_king_safety(p.board.data(), side), check_king_safety(m.board.data(), other));
    ASSERT_EQ(check_king_safety(p.board.data(), other), check_king_safety(m.board.data(), side));
    const int status = check_win_status(p.board.data(), side, p.hand.data());
    const int mirrored_status = check_win_status(m.board.data(), other, m.hand.data());
    // Winners 1 and 2 change places under mirroring, which 3 - status does; 0, for no winner, has
    // to stay 0.
    ASSERT_EQ(status, mirrored_status == 0 ? 0 : 3 - mirrored_status);

    std::vector<Move> moves = legal_moves(p.board, p.hand, side);
    std::vector<Move> expected;
    for (const Move& move : moves) expected.push_back(mirrored_move(move));
    ASSERT_EQ(sorted(legal_moves(m.board, m.hand, other)), sorted(expected));

    for (int square = 0; square < kBoardCells; ++square) {
      for (int player : {kPlayer1, kPlayer2}) {
        ASSERT_EQ(count_attacks(p.board.data(), square, player),
                  count_attacks(m.board.data(), mirrored_square(square), opponent_of(player)));
      }
    }
  }
}

// The results are ignored; only the comparison with the copy taken beforehand matters. Steps of 7
// and 5 sample 12 origins and 17 destinations, 204 pairs per position, instead of all 6561.
TEST(RulesProperties, NoOperationChangesItsInputs) {
  for (const Position& p : random_positions(37, 60)) {
    const Position before = p;
    const int side = p.side_to_move;
    for (int from = 0; from < kBoardCells; from += 7) {
      for (int to = 0; to < kBoardCells; to += 5) {
        calc_can_move(p.board.data(), from, to, side);
        get_legal_moves(p.board.data(), from, to, side);
        count_attacks(p.board.data(), to, side);
      }
    }
    for (int to = 0; to < kBoardCells; to += 3) calc_can_drop(p.board.data(), to, side, kPawn);
    check_king_safety(p.board.data(), side);
    check_win_status(p.board.data(), side, p.hand.data());
    legal_moves(p.board, p.hand, side);
    ASSERT_EQ(p.board, before.board);
    ASSERT_EQ(p.hand, before.hand);
  }
}

}  // namespace
}  // namespace m_shougi_ai::testing
