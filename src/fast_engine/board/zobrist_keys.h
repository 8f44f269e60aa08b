// Hash keys of the transposition table: one random key per piece on a square
// and one per piece in hand, summed (a hand count of n adds its key n times),
// and one for player 2 to move. Fixed at compile time: no shared state.
#pragma once

#include <array>
#include <cstdint>

#include "fast_engine/board/board_geometry.h"

namespace m_shougi_ai::fast_engine {

namespace zobrist_detail {

constexpr std::uint64_t split_mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

struct Keys {
  BySide<std::array<ByPadded<std::uint64_t>, kPieceCodeCount>> piece{};
  BySide<std::array<std::uint64_t, 8>> hand{};
  std::uint64_t second_to_move = 0;
};

constexpr Keys make_keys() {
  Keys keys;
  std::uint64_t state = 0x5eed0f5106a1ull;
  for (auto& side : keys.piece) {
    for (auto& kind : side) {
      for (auto& key : kind) key = split_mix(state);
    }
  }
  for (auto& side : keys.hand) {
    for (auto& key : side) key = split_mix(state);
  }
  keys.second_to_move = split_mix(state);
  return keys;
}

}  // namespace zobrist_detail

inline constexpr zobrist_detail::Keys kZobrist = zobrist_detail::make_keys();

inline std::uint64_t piece_key(CellCode cell, PaddedSquare padded) {
  return kZobrist.piece[owner_of(cell)][kind_of(cell)][padded];
}

}  // namespace m_shougi_ai::fast_engine
