// Turns a fuzzer's bytes into positions and arguments. Bytes are read from
// the front, one value at a time, and an exhausted input reads as zero bytes,
// so every input decodes to something. A signed byte in -17..17 is that piece
// code, so a seed is little more than a board written out cell by cell
// (fuzz/make_seeds.py writes the seeds this way).
#pragma once

#include <cstddef>
#include <cstdint>

#include "position/position.h"

namespace m_shougi_ai::fuzzing {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return offset_ < size_ ? data_[offset_++] : 0; }
  std::int8_t signed_byte() { return static_cast<std::int8_t>(byte()); }

  // Any 32-bit value, little-endian.
  std::int32_t any_int32() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{byte()} << shift;
    return static_cast<std::int32_t>(value);
  }

  // Usually a value in [low, high]; one byte in sixteen instead gives a value
  // outside it: just past either end, zero, a negative or an extreme, or any
  // 32-bit value.
  std::int32_t argument(std::int32_t low, std::int32_t high) {
    const std::uint8_t choice = byte();
    if (choice < 0xF0) return low + static_cast<std::int32_t>(choice % (high - low + 1));
    switch (choice) {
      case 0xF0: return low - 1;
      case 0xF1: return high + 1;
      case 0xF2: return 0;
      case 0xF3: return -1;
      case 0xF4: return INT32_MIN;
      case 0xF5: return INT32_MAX;
      case 0xF6: return -high;
      default: return any_int32();
    }
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

// A board cell: a signed byte in -17..17 is that code (9, 10 and 15 are no
// piece), -128..-121 is followed by any 32-bit value, everything else is an
// empty square.
inline Cell fuzzed_cell(FuzzInput& input) {
  const int code = input.signed_byte();
  if (code >= -17 && code <= 17) return code;
  if (code <= -121) return input.any_int32();
  return 0;
}

// A hand count: the signed byte, or any 32-bit value after -128.
inline Cell fuzzed_hand_count(FuzzInput& input) {
  const int count = input.signed_byte();
  return count == -128 ? input.any_int32() : count;
}

}  // namespace m_shougi_ai::fuzzing
