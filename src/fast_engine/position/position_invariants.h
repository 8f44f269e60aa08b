// What the fast position keeps up to date move by move, checked against a
// recomputation from its cells and hands: the occupancy masks, the king
// squares, the piece lists, the pawn counts, the hash key, the material sum
// and the attack balance. Debug and sanitizer builds (SHOUGI_AI_SELF_CHECKS)
// check it after every make_move and unmake_move; Release builds never do.
#pragma once

#include "fast_engine/position/fast_position.h"
#include "position/assertions.h"

namespace m_shougi_ai::fast_engine {

inline constexpr bool kCheckInvariants = kSelfChecks;

// The hash key and the material sum computed from scratch; equal to
// position.key and position.material when all is well.
std::uint64_t compute_key(const Position& position);
std::int32_t compute_material(const Position& position);

// The name of the first kept value that differs from its recomputation, or
// nullptr when all agree. With `balance_kept` false the attack balance is
// not looked at (make_move with BalanceUpkeep::kSkip leaves it stale).
const char* invariant_fault(const Position& position, bool balance_kept = true);

// Stops the program with a message naming the fault, if there is one.
void check_position(const Position& position, bool balance_kept, const char* after);

}  // namespace m_shougi_ai::fast_engine
