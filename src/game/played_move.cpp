/*
 * Judges, applies and translates moves for a game host whose moves carry an explicit promotion
 * choice. The rules library answers only yes or no, so fault_of repeats its tests one by one to
 * name a reason. Engine moves and move codes hold no promotion choice; engine_move fills it in by
 * the library's own rule.
 */
#include "game/played_move.h"

#include <memory>

#include "position/move_code.h"
#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

// calc_can_drop said no: name the first of its tests that fails.
MoveFault refused_drop_fault(const GamePosition& position, const PlayedMove& move) {
  const int player = position.side_to_move;
  if (position.board[move.to] != kEmpty) return MoveFault::kDropOnOccupiedSquare;
  if (could_never_move_from(move.drop_kind, move.to, player))
    return MoveFault::kDropWhereItCouldNeverMove;
  if (move.drop_kind == kPawn &&
      column_holds_own_pawn(position.board.data(), column_of(move.to), player)) {
    return MoveFault::kSecondPawnInFile;
  }
  // The king is tested on a copy with the piece already placed, because a drop can block a check.
  auto after = position.board;
  after[move.to] = piece_for(move.drop_kind, player);
  if (check_king_safety(after.data(), player)) return MoveFault::kLeavesKingInCheck;
  // Reached by elimination: the drop was refused and the other causes have been ruled out.
  return MoveFault::kPawnDropMates;
}

MoveFault drop_fault(const GamePosition& position, const PlayedMove& move) {
  if (!is_hand_kind(move.drop_kind)) return MoveFault::kNotADropKind;
  if (move.promotes) return MoveFault::kPieceCannotPromote;
  const int player = position.side_to_move;
  if (position.hand[hand_slot(player, move.drop_kind)] <= 0) return MoveFault::kNotInHand;
  if (!calc_can_drop(position.board.data(), move.to, player, move.drop_kind)) {
    return refused_drop_fault(position, move);
  }
  return MoveFault::kNone;
}

MoveFault board_move_fault(const GamePosition& position, const PlayedMove& move) {
  const int player = position.side_to_move;
  const Cell piece = position.board[move.from];
  if (piece == kEmpty) return MoveFault::kNoPieceOnOrigin;
  if (!belongs_to(piece, player)) return MoveFault::kOpponentPieceOnOrigin;
  // After a refusal, an own piece on the destination is named first, then a move the piece cannot
  // make; what remains is a king left in check.
  if (!get_legal_moves(position.board.data(), move.from, move.to, player)) {
    if (belongs_to(position.board[move.to], player)) return MoveFault::kOwnPieceOnDestination;
    if (!calc_can_move(position.board.data(), move.from, move.to, player)) {
      return MoveFault::kPieceCannotReach;
    }
    return MoveFault::kLeavesKingInCheck;
  }
  const std::int64_t kind = piece_kind(piece);
  if (move.promotes) {
    if (!can_promote(kind)) return MoveFault::kPieceCannotPromote;
    // One end of the move inside the zone is enough, so a piece may also promote while leaving it.
    if (!is_in_promotion_zone(move.from, player) && !is_in_promotion_zone(move.to, player)) {
      return MoveFault::kPromotionOutsideZone;
    }
  } else if (could_never_move_from(kind, move.to, player)) {
    return MoveFault::kMustPromote;
  }
  return MoveFault::kNone;
}

}  // namespace

// The destination is checked first because both kinds of move index the board with it. The origin
// is checked only after drops have branched off, since a drop has none.
MoveFault fault_of(const GamePosition& position, const PlayedMove& move) {
  if (!is_on_board(move.to)) return MoveFault::kSquareOffBoard;
  if (move.is_drop()) return drop_fault(position, move);
  if (!is_on_board(move.from)) return MoveFault::kSquareOffBoard;
  if (move.drop_kind != 0) return MoveFault::kNotADropKind;
  return board_move_fault(position, move);
}

// Applies the move without judging it, so fault_of should have returned kNone for it first.
GamePosition after_move(const GamePosition& position, const PlayedMove& move) {
  GamePosition next;
  const int player = position.side_to_move;
  make_move(position.board.data(), position.hand.data(), move.from, move.to, move.drop_kind, player,
            next.board.data(), next.hand.data());
  if (!move.is_drop()) {
    // make_move promotes by destination alone; the player's choice overrides it.
    const std::int64_t kind = piece_kind(position.board[move.from]);
    // The kind comes from the old board, so a piece that was already promoted stays so when
    // promotes is false.
    next.board[move.to] = piece_for(move.promotes ? promoted_kind(kind) : kind, player);
  }
  next.side_to_move = opponent_of(player);
  next.move_number = position.move_number + 1;
  return next;
}

PlayedMove engine_move(const GamePosition& position, int from, int to, int drop_kind) {
  PlayedMove move{from, to, drop_kind, false};
  if (!move.is_drop()) {
    // The rule sees the destination but not the origin, so promotion on leaving the zone is not
    // considered here.
    move.promotes = move_promotes(piece_kind(position.board[from]), to, position.side_to_move);
  }
  return move;
}

std::optional<PlayedMove> engine_move_from_code(const GamePosition& position, std::int32_t code) {
  if (code > 0) {
    // For example, 605000 gives origin 60 and destination 50; the last two digits must be zero.
    const int from = code / 10000;
    const int to = code / 100 % 100;
    if (code % 100 != 0 || !is_on_board(from) || !is_on_board(to)) return std::nullopt;
    return engine_move(position, from, to, 0);
  }
  // A drop code is -(10000 + to * 100 + kind); 0 and -9900 fall short of it.
  const std::int64_t magnitude = -static_cast<std::int64_t>(code);
  if (magnitude < 10000) return std::nullopt;
  // For example, -14001 has magnitude 14001: (14001 - 10000) / 100 gives square 40, and the
  // remainder by 100 gives kind 1.
  const int to = static_cast<int>((magnitude - 10000) / 100);
  const int kind = static_cast<int>(magnitude % 100);
  if (!is_on_board(to) || !is_hand_kind(kind)) return std::nullopt;
  return engine_move(position, kNoSquare, to, kind);
}

// The promotion choice is not encoded, so two moves that differ only in it share one code.
std::int32_t move_code_of(const PlayedMove& move) {
  return encode_move(move.from, move.to, move.drop_kind);
}

std::vector<PlayedMove> engine_legal_moves(const GamePosition& position) {
  auto list = std::make_unique<MoveList>();
  generate_all_legal_moves(position.board.data(), position.hand.data(), position.side_to_move,
                           *list);
  std::vector<PlayedMove> moves;
  moves.reserve(list->move_count);
  for (int i = 0; i < list->move_count; ++i) {
    // Each generated entry yields one move with its promotion settled by engine_move, so a choice
    // between promoting and not promoting does not appear as two moves.
    moves.push_back(
        engine_move(position, list->from_list[i], list->to_list[i], list->drop_list[i]));
  }
  return moves;
}

}  // namespace m_shougi_ai
