// The move codes get_best_move answers (see include/shougi_ai.h): a board
// move from f to t is f * 10000 + t * 100, a drop of kind k on t is
// -(10000 + t * 100 + k). Every search answers in these codes and the game
// host reads them back.
#pragma once

#include <cstdint>

#include "position/position.h"

namespace m_shougi_ai {

constexpr std::int32_t kNoLegalMoveCode = 0;
// Legal moves exist, but none scored above the search's initial bound.
constexpr std::int32_t kNothingBeatBoundCode = -9900;

// The code of a move-list entry: from is kNoSquare for a drop of drop_kind.
constexpr std::int32_t encode_move(int from, int to, int drop_kind) {
  return from != kNoSquare ? from * 10000 + to * 100 + drop_kind
                           : from * 10000 - to * 100 - drop_kind;
}

}  // namespace m_shougi_ai
