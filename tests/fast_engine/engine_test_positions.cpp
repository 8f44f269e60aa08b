/*
 * Builds random positions for the fast engine's tests and answers questions about them. Most
 * generators work by rejection: an attempt function sets up a candidate without judging it, and
 * the public function draws again until is_modelled, and where needed a further condition, accepts
 * it. The functions keep no state of their own; randomness comes from the caller's generator, so
 * changing the number or order of draws changes the positions that later calls give for the same
 * seed. The probes at the end leave the given position as it is and work on copies.
 */
#include "fast_engine/engine_test_positions.h"

#include "fast_engine/fast_search.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/make_move.h"
#include "rules/rules.h"

namespace m_shougi_ai::testing {
namespace {

// Both bounds are included, so uniform(rng, 0, 2) == 0 holds one time in three. low must not
// exceed high.
int uniform(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// Adds to what the hands already hold and takes nothing off the board, so the totals can exceed a
// real set of pieces.
void add_random_hand(std::mt19937& rng, Position& position, int max_per_kind) {
  for (int player = kPlayer1; player <= kPlayer2; ++player) {
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      if (uniform(rng, 0, 2) == 0)
        position.hand[hand_slot(player, kind)] += uniform(rng, 1, max_per_kind);
    }
  }
}

// Row and column are drawn and tested separately so that a step over the edge is rejected instead
// of wrapping: one column right of square 8 would otherwise become square 9, at the start of the
// next row. After 50 failed tries it gives kNoSquare, even if an empty square exists, and callers
// must then leave the piece out.
int random_empty_square_near(std::mt19937& rng, const Board& board, int center, int radius) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int row = row_of(center) + uniform(rng, -radius, radius);
    const int column = column_of(center) + uniform(rng, -radius, radius);
    if (row < 0 || row > 8 || column < 0 || column > 8) continue;
    const int square = square_at(row, column);
    if (board[square] == kEmpty) return square;
  }
  return kNoSquare;
}

// The pawn must stay last: pawn_drop_mate_attempt draws only indices 0 to 8 to leave it out. The
// bounds at the places of use are written as numbers and have to follow any change in length, here
// and in kDefenders.
constexpr Cell kAttackers[] = {kGold,  kSilver, kRook,  kBishop,       kDragon,
                               kHorse, kKnight, kLance, kPromotedPawn, kPawn};
constexpr Cell kDefenders[] = {kGold, kSilver, kPawn, kLance, kKnight, kPromotedSilver};

Position king_attack_attempt(std::mt19937& rng) {
  Position position;
  const int defender = uniform(rng, kPlayer1, kPlayer2);
  const int attacker = opponent_of(defender);
  const int home_row = defender == kPlayer1 ? uniform(rng, 6, 8) : uniform(rng, 0, 2);
  const int king = square_at(home_row, uniform(rng, 0, 8));
  position.board[king] = piece_for(kKing, defender);
  // The second king goes into the three rows at the opposite edge, so it cannot land on the first
  // and needs no test for an empty square.
  const int far_row = defender == kPlayer1 ? uniform(rng, 0, 2) : uniform(rng, 6, 8);
  position.board[square_at(far_row, uniform(rng, 0, 8))] = piece_for(kKing, attacker);

  for (int i = uniform(rng, 0, 3); i > 0; --i) {
    const int square = random_empty_square_near(rng, position.board, king, 1);
    if (square != kNoSquare)
      position.board[square] = piece_for(kDefenders[uniform(rng, 0, 5)], defender);
  }
  for (int i = uniform(rng, 1, 3); i > 0; --i) {
    const int square = random_empty_square_near(rng, position.board, king, 3);
    if (square != kNoSquare)
      position.board[square] = piece_for(kAttackers[uniform(rng, 0, 9)], attacker);
  }
  static constexpr int kHandKinds[] = {kGold, kSilver, kPawn, kRook, kBishop, kKnight, kLance};
  for (int i = uniform(rng, 0, 3); i > 0; --i) {
    ++position.hand[hand_slot(attacker, kHandKinds[uniform(rng, 0, 6)])];
  }
  if (uniform(rng, 0, 3) == 0) ++position.hand[hand_slot(defender, kHandKinds[uniform(rng, 0, 6)])];
  position.side_to_move = attacker;
  return position;
}

// Puts the king on its edge row, walls it in with its own pieces and gives the attacker a pawn to
// drop in front. Many attempts are no mate, for example because a defender can take the pawn;
// random_pawn_drop_mate_refusal sorts those out.
Position pawn_drop_mate_attempt(std::mt19937& rng) {
  Position position;
  const int defender = uniform(rng, kPlayer1, kPlayer2);
  const int attacker = opponent_of(defender);
  const int king = square_at(defender == kPlayer1 ? 8 : 0, uniform(rng, 0, 8));
  position.board[king] = piece_for(kKing, defender);
  // One step ahead of the king from its own side: for player 1's king on 76 this is 67. It is the
  // square has_refused_mating_pawn_drop later computes from the attacker's side.
  const int front = king + 9 * forward_step(defender);
  for (int row = row_of(king) - 1; row <= row_of(king) + 1; ++row) {
    for (int column = column_of(king) - 1; column <= column_of(king) + 1; ++column) {
      if (row < 0 || row > 8 || column < 0 || column > 8) continue;
      const int square = square_at(row, column);
      // The front square stays free for the pawn, and every other neighbour is left open three
      // times in ten.
      if (square == king || square == front || uniform(rng, 0, 9) < 3) continue;
      position.board[square] = piece_for(kDefenders[uniform(rng, 0, 5)], defender);
    }
  }
  // A piece near the front square may protect the dropped pawn from the king. It is never an
  // unpromoted pawn, since one in the same column would forbid the drop for another reason.
  const int guard = random_empty_square_near(rng, position.board, front, 2);
  if (guard != kNoSquare)
    position.board[guard] = piece_for(kAttackers[uniform(rng, 0, 8)], attacker);
  // 80 - king is the square mirrored through the centre of the board, so 76 gives 4 and the kings
  // start far apart.
  const int far_king = random_empty_square_near(rng, position.board, 80 - king, 1);
  if (far_king != kNoSquare) position.board[far_king] = piece_for(kKing, attacker);
  position.hand[hand_slot(attacker, kPawn)] = 1;
  if (uniform(rng, 0, 1) == 0) ++position.hand[hand_slot(attacker, uniform(rng, kLance, kRook))];
  position.side_to_move = attacker;
  return position;
}

bool column_holds_own_pawn(const Position& position, int column, int player) {
  for (int row = 0; row < 9; ++row) {
    if (position.board[square_at(row, column)] == piece_for(kPawn, player)) return true;
  }
  return false;
}

}  // namespace

// A gold may go where the pawn may not, and the column holds no own pawn.
bool has_refused_mating_pawn_drop(const Position& position) {
  const int player = position.side_to_move;
  // calc_can_drop is not given the hand, so holding a pawn has to be tested here.
  if (position.hand[hand_slot(player, kPawn)] <= 0) return false;
  const int enemy_king = find_king(position.board.data(), opponent_of(player));
  if (enemy_king == kNoSquare) return false;
  // The square from which a pawn of the side to move attacks the king: with player 1 to move and
  // the king on 4 it is 13. If the king stands on the mover's own edge row, the result is off the
  // board.
  const int target = enemy_king - 9 * forward_step(player);
  if (!is_on_board(target)) return false;
  // A reason that bars any piece, such as an occupied square, would refuse the gold too, and the
  // column test excludes a second pawn. With the king directly ahead the pawn is not on its last
  // row either, so mate is the reason left.
  return !calc_can_drop(position.board.data(), target, player, kPawn) &&
         calc_can_drop(position.board.data(), target, player, kGold) &&
         !column_holds_own_pawn(position, column_of(target), player);
}

Position random_pawn_drop_mate_refusal(std::mt19937& rng) {
  for (;;) {
    const Position position = pawn_drop_mate_attempt(rng);
    if (find_king(position.board.data(), opponent_of(position.side_to_move)) != kNoSquare &&
        is_modelled(position) && has_refused_mating_pawn_drop(position)) {
      return position;
    }
  }
}

bool is_modelled(const Position& position) {
  return fast_engine::supports_position(position.board.data(), position.hand.data(),
                                        position.side_to_move);
}

// The result does not go through is_modelled, so a caller that depends on that must ask for
// itself.
Position random_played_position(std::mt19937& rng, int max_plies) {
  Position position = random_game_position(rng, uniform(rng, 0, max_plies));
  if (uniform(rng, 0, 2) == 0) add_random_hand(rng, position, 2);
  return position;
}

Position random_endgame(std::mt19937& rng, int max_extra_pieces) {
  for (;;) {
    const Position position = random_sparse_position(rng, uniform(rng, 0, max_extra_pieces));
    if (is_modelled(position)) return position;
  }
}

Position random_light_endgame(std::mt19937& rng, int max_extra_pieces) {
  for (;;) {
    Position position = random_sparse_position(rng, uniform(rng, 0, max_extra_pieces));
    for (int player = kPlayer1; player <= kPlayer2; ++player) {
      // A draw of 0 matches no kind and empties the hand, while 3 keeps only the pieces of kind 3.
      // The draw is made separately for each player.
      const int kept = uniform(rng, 0, kLastHandKind);
      for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
        if (kind != kept) position.hand[hand_slot(player, kind)] = 0;
      }
    }
    if (is_modelled(position)) return position;
  }
}

Position random_king_attack(std::mt19937& rng) {
  for (;;) {
    const Position position = king_attack_attempt(rng);
    if (is_modelled(position)) return position;
  }
}

// Eight consecutive indices give two played positions, two endgames, one refused pawn drop and,
// for 2, 3 and 6, three king attacks. Loops should pass their running index to get this mix.
Position random_search_position(std::mt19937& rng, int index) {
  switch (index % 8) {
    case 0:
    case 4: return random_played_position(rng, 120);
    case 1:
    case 5: return random_endgame(rng, 8);
    case 7: return random_pawn_drop_mate_refusal(rng);
    default: return random_king_attack(rng);
  }
}

bool side_to_move_in_check(const Position& position) {
  return check_king_safety(position.board.data(), position.side_to_move) == 1;
}

bool reply_has_skipped_check(const Position& position) {
  const int player = position.side_to_move;
  const int next = opponent_of(player);
  MoveList moves;
  generate_all_legal_moves(position.board.data(), position.hand.data(), player, moves);
  MoveList replies;
  for (int i = 0; i < moves.move_count; ++i) {
    Board board;
    Hand hand;
    // The new position goes into separate arrays, so nothing has to be undone before the next move
    // is tried.
    make_move(position.board.data(), position.hand.data(), moves.from_list[i], moves.to_list[i],
              moves.drop_list[i], player, board.data(), hand.data());
    generate_all_legal_moves(board.data(), hand.data(), next, replies);
    for (int j = 0; j < replies.move_count; ++j) {
      Board after;
      Hand after_hand;
      make_move(board.data(), hand.data(), replies.from_list[j], replies.to_list[j],
                replies.drop_list[j], next, after.data(), after_hand.data());
      // Both conditions concern the position after the reply: it attacks the king of the side that
      // moved first, and count_attacks for that side is at least one on the square where the reply
      // landed.
      if (check_king_safety(after.data(), player) &&
          count_attacks(after.data(), replies.to_list[j], player) >= 1) {
        return true;
      }
    }
  }
  return false;
}

LoadedPosition load_with_legal_moves(const Position& position) {
  LoadedPosition loaded;
  fast_engine::load_position(loaded.fast, position.board.data(), position.hand.data());
  loaded.side = fast_engine::side_of_player(position.side_to_move);
  fast_engine::Move moves[fast_engine::kMaxMoves];
  const int count = fast_engine::generate_legal_moves(loaded.fast, loaded.side, moves);
  loaded.moves.assign(moves, moves + count);
  return loaded;
}

}  // namespace m_shougi_ai::testing
