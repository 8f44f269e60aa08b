// The outcome of one root search, whichever search computed it.
#pragma once

#include <cstdint>

namespace m_shougi_ai {

constexpr int kMaxPrincipalVariation = 32;

struct RootResult {
  std::int32_t move_code = 0;  // as get_best_move answers it
  std::int32_t score = 0;      // the chosen move's score, side 1's point of view
  // The expected line of play as move codes, starting with the chosen move.
  // A search may know only its first move.
  std::int32_t principal_variation[kMaxPrincipalVariation] = {};
  int principal_variation_length = 0;
};

}  // namespace m_shougi_ai
