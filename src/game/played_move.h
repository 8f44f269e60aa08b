// Moves as the players make them. Unlike the library's own move application,
// where a piece ending in the zone always promotes, a player chooses: a move
// promotes exactly when it says so, and only the rules decide whether the
// choice is allowed. Moves received from a GUI go through here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/game_position.h"

namespace m_shougi_ai {

struct PlayedMove {
  int from = kNoSquare;  // kNoSquare for a drop
  int to = 0;
  int drop_kind = 0;  // the kind dropped (1..7); 0 for a board move
  bool promotes = false;

  bool is_drop() const { return from == kNoSquare; }
  bool operator==(const PlayedMove&) const = default;
};

// What makes a move unplayable; kNone for a legal move.
enum class MoveFault {
  kNone,
  kSquareOffBoard,
  kNoPieceOnOrigin,
  kOpponentPieceOnOrigin,
  kOwnPieceOnDestination,
  kPieceCannotReach,
  kLeavesKingInCheck,
  kPieceCannotPromote,
  kPromotionOutsideZone,
  kMustPromote,
  kNotADropKind,
  kNotInHand,
  kDropOnOccupiedSquare,
  kDropWhereItCouldNeverMove,
  kSecondPawnInFile,
  kPawnDropMates,
};

// Checks `move` for the side to move with the library's rules (board-move
// legality and drop legality) plus the promotion choice the rules of
// application leave out: '+' only for a piece that can promote on a move
// touching the zone, and pawns, lances and knights must promote where they
// could never move again.
MoveFault fault_of(const GamePosition& position, const PlayedMove& move);

// The position after a legal `move`; the other side is to move and the move
// number goes up by one.
GamePosition after_move(const GamePosition& position, const PlayedMove& move);

// A move-list entry as the library applies it: a board move promotes when its
// piece can promote and ends in the mover's zone.
PlayedMove engine_move(const GamePosition& position, int from, int to, int drop_kind);

// The move a code from get_best_move or search_root names; nothing for 0,
// -9900 and codes that name no square or drop kind.
std::optional<PlayedMove> engine_move_from_code(const GamePosition& position, std::int32_t code);

std::int32_t move_code_of(const PlayedMove& move);

// Every legal move of the side to move in the library's generation order,
// promoting as the library does.
std::vector<PlayedMove> engine_legal_moves(const GamePosition& position);

}  // namespace m_shougi_ai
