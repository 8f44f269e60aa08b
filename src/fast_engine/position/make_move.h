// Changing the fast position: loading it from the mailbox arrays, writing it
// back, and making and unmaking moves, with everything the position keeps
// (the hash key, the material sum, the attack balance, the piece lists)
// brought up to date on the way.
#pragma once

#include <cstdint>

#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// Builds the position from the mailbox arrays. The caller has checked that
// the position is one the fast engine models (see supports_position).
void load_position(Position& position, const Cell* board, const Cell* hand);

// Writes the position back as mailbox arrays (hand slots 0 and 8 become 0).
void store_position(const Position& position, Cell* board, Cell* hand);

// The hash key after `side`'s legal move, from the position before it: what
// make_move sets, for a look into the table without playing the move.
std::uint64_t key_after(const Position& position, Move move, Side side);

// kSkip leaves the attack balance stale: for a look at the position after the
// move (checks, legal replies) when its evaluation is known otherwise.
enum class BalanceUpkeep { kKeep, kSkip };

void make_move(Position& position, Move move, Side side, UndoRecord& undo,
               BalanceUpkeep upkeep = BalanceUpkeep::kKeep);
// The same, given the key_after of the move (the caller asked the table for
// the position after it already).
void make_move(Position& position, Move move, Side side, UndoRecord& undo, BalanceUpkeep upkeep,
               std::uint64_t key_after_move);

void unmake_move(Position& position, Move move, Side side, const UndoRecord& undo);

}  // namespace m_shougi_ai::fast_engine
