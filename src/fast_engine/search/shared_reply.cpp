/*
 * Prices one reply on the node's position and marks the squares that price depends on, so sibling
 * moves can reuse it. aim must run first; holds_after then needs only lookups of a move's own
 * squares. An unchanged reply returns at once, so one object must stay with one position.
 */
#include "fast_engine/search/shared_reply.h"

#include <algorithm>

#include "fast_engine/moves/move_legality.h"

namespace m_shougi_ai::fast_engine {

void SharedReply::mark_region(const Position& position, PaddedSquare square) {
  in_region_[square] = true;
  const LineEnds ends = scan_line_ends(position.lines, square);
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const int step = kDirections[direction];
    for (PaddedSquare on_line = square + step; on_line != ends.end[direction]; on_line += step) {
      in_region_[on_line] = true;
    }
    in_region_[ends.end[direction]] = true;
  }
  for (const int jump : kKnightJumps[kFirst]) {
    // Adding and subtracting one side's jumps covers the knights of both sides.
    in_region_[square + jump] = true;
    in_region_[square - jump] = true;
  }
}

void SharedReply::aim(UnplayedScorer& scorer, Position& position, Side replier, Move reply) {
  if (reply == reply_) return;
  reply_ = reply;
  // The replier is the side not to move, so not in check.
  usable_ = reply != kNoMove && is_legal_move(position, replier, reply, false) &&
            !scorer.gives_check(reply, replier);
  // After this return change_ and the region still hold an earlier reply's data, so change() has
  // meaning only while reply() is not kNoMove.
  if (!usable_) return;
  change_ = scorer.evaluation_after(reply, replier) - scorer.evaluation_before();
  std::fill(std::begin(in_region_), std::end(in_region_), false);
  mark_region(position, kPaddedSquare[destination_of(reply)]);
  if (!is_drop(reply)) mark_region(position, kPaddedSquare[origin_of(reply)]);
}

bool SharedReply::holds_after(Move move) const {
  if (!usable_) return false;
  const bool from_outside = is_drop(move) || !in_region_[kPaddedSquare[origin_of(move)]];
  return from_outside && !in_region_[kPaddedSquare[destination_of(move)]];
}

}  // namespace m_shougi_ai::fast_engine
