// Whether one given move is legal, without listing the moves of the
// position: for a move remembered from elsewhere in the tree (the table's
// move, the last move that cut off at the same ply), which is often legal
// here too and, tried first, can end the node before any move is generated.
#pragma once

#include "fast_engine/position/fast_position.h"

namespace m_shougi_ai::fast_engine {

// Exactly whether `move` is among generate_legal_moves(position, side): the
// piece moves as it may, the drop obeys the last-row, two-pawn and
// pawn-drop-mate rules, and the mover's king is not attacked afterwards.
// `side_in_check` tells whether the mover's king is attacked now. The
// position is changed while looking and restored before returning.
bool is_legal_move(Position& position, Side side, Move move, bool side_in_check);

}  // namespace m_shougi_ai::fast_engine
