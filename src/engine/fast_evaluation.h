// The static evaluation on the fast engine's position; equals evaluate_board
// on every position the fast engine models. Material and the attack term are
// kept by the position; only the two king terms are counted here.
#pragma once

#include <cstdint>

#include "engine/fast_position.h"

namespace m_shougi_ai::fast_engine {

// Side 1's point of view, as evaluate_board.
std::int32_t evaluate(const Position& position);

}  // namespace m_shougi_ai::fast_engine
