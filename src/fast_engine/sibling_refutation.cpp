/*
 * Adds the separately measured effects of a move and a reply to get the evaluation after both,
 * without playing either. The constructor vets the reply and stores its change once;
 * evaluation_after_both then tests each move against it and adds that change to the move's own
 * evaluation. Both read the same position, which must stay as it was at construction.
 */
#include "fast_engine/sibling_refutation.h"

#include "fast_engine/attacks.h"
#include "fast_engine/move_legality.h"

namespace m_shougi_ai::fast_engine {
namespace {

// Whether two squares are the same, on a common line or a knight's jump
// apart (either way, for either side's knights).
bool squares_interact(PaddedSquare a, PaddedSquare b) {
  // A knight's jump is two rows and one column: with rows 10 apart, 2 * 10 - 1 = 19 and 2 * 10 + 1
  // = 21.
  const int offset = index_of(b) - index_of(a);
  const bool knight_apart = offset == 19 || offset == -19 || offset == 21 || offset == -21;
  return a == b || kLineDirection[a][b] >= 0 || knight_apart;
}

// A drop's squares are its destination alone.
PaddedSquare origin_or_destination(Move move) {
  return kPaddedSquare[is_drop(move) ? destination_of(move) : origin_of(move)];
}

bool moves_interact(Move a, Move b) {
  const PaddedSquare a_from = origin_or_destination(a);
  const PaddedSquare a_to = kPaddedSquare[destination_of(a)];
  const PaddedSquare b_from = origin_or_destination(b);
  const PaddedSquare b_to = kPaddedSquare[destination_of(b)];
  return squares_interact(a_to, b_to) || squares_interact(a_from, b_to) ||
         squares_interact(a_to, b_from) || squares_interact(a_from, b_from);
}

// Reads the piece from the origin square, so the move must not have been played yet.
bool is_king_move(const Position& position, Move move) {
  return !is_drop(move) && kind_of(position.cells[kPaddedSquare[origin_of(move)]]) == kKing;
}

}  // namespace

SiblingRefutation::SiblingRefutation(Position& position, Side mover, Move reply,
                                     HorizonScorer& scorer)
    : position_(position), mover_(mover), scorer_(scorer) {
  const Side replier = other(mover);
  if (reply == kNoMove || is_king_move(position, reply) || in_check(position, replier) ||
      !is_legal_move(position, replier, reply, false) || scorer.gives_check(reply, replier)) {
    return;
  }
  reply_ = reply;
  // If the evaluation goes from 120 to 90, the change is -30; a move evaluated at 200 then gives
  // 170 with the reply.
  reply_change_ = scorer.evaluation_after(reply, replier) - scorer.evaluation_before();
}

bool SiblingRefutation::evaluation_after_both(Move move, bool move_gives_check,
                                              std::int32_t& evaluation) {
  if (reply_ == kNoMove || move_gives_check || is_king_move(position_, move) ||
      moves_interact(move, reply_)) {
    return false;
  }
  evaluation = scorer_.evaluation_after(move, mover_) + reply_change_;
  return true;
}

}  // namespace m_shougi_ai::fast_engine
