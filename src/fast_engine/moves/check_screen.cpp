/*
 * Sets up the check test for one mover and, when first needed, looks along each line from the
 * enemy king for a lone blocker.
 */
#include "fast_engine/moves/check_screen.h"

#include "fast_engine/board/piece_moves.h"
#include "fast_engine/position/attacks.h"

namespace m_shougi_ai::fast_engine {

CheckScreen::CheckScreen(const Position& position, Side mover)
    : position_(position), mover_(mover), enemy_king_(position.king[other(mover)]) {}

void CheckScreen::find_screens() {
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    screens_[direction] = lone_blocker(position_, enemy_king_, direction, mover_, mover_);
  }
  // Later moves reuse the table, so the position must stay unchanged.
  screens_found_ = true;
}

}  // namespace m_shougi_ai::fast_engine
