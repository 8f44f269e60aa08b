"""Why a move cannot be played, in the words of the library's command-line
host ("the pawn on 7g cannot move to 7e"). Legality itself is the library's
answer; these reasons only name the rule that says no."""

from __future__ import annotations

import ctypes
from typing import Sequence, Tuple

from . import _library
from .pieces import (BOARD_CELLS, BOARD_WIDTH, GOLD, KING, PAWN, belongs_to, can_promote,
                     column_holds_own_pawn, column_of, could_never_move_from, hand_slot,
                     is_in_promotion_zone, move_promotes, opponent_of, piece_for, piece_name,
                     row_of, side_letter, square_name)
from .raw import int32_array
from .usi import Move, format_usi_move


def move_fault(board: Tuple[int, ...], hand: Sequence[int], side: int,
               c_board: "ctypes.Array[ctypes.c_int32]", move: Move) -> str:
    """The reason `side` cannot play `move`, or "" when it can. Promotion is
    the library's: a piece that can promote promotes exactly when it ends in
    the mover's zone."""
    return _MoveFaults(board, hand, side, c_board).of(move)


def _squares_between(origin: int, target: int) -> Tuple[int, ...]:
    """The squares strictly between two squares on a line; none off a line."""
    row_step = row_of(target) - row_of(origin)
    column_step = column_of(target) - column_of(origin)
    distance = max(abs(row_step), abs(column_step))
    if row_step and column_step and abs(row_step) != abs(column_step):
        return ()
    step = (row_step // distance) * BOARD_WIDTH + column_step // distance
    return tuple(origin + step * n for n in range(1, distance))


class _MoveFaults:
    def __init__(self, board: Tuple[int, ...], hand: Sequence[int], side: int,
                 c_board: "ctypes.Array[ctypes.c_int32]") -> None:
        self._board, self._hand, self._side, self._c_board = board, hand, side, c_board

    def of(self, move: Move) -> str:
        if move.from_square is None:
            return self._drop_fault(move)
        return self._board_move_fault(move)

    def _side_name(self) -> str:
        return side_letter(self._side)

    def _piece_on(self, square: int) -> str:
        return f"the {piece_name(abs(self._board[square]))} on {square_name(square)}"

    def _drop_fault(self, move: Move) -> str:
        side, board, target, kind = self._side, self._board, move.to_square, move.drop_kind
        if self._hand[hand_slot(side, kind)] <= 0:
            return f"{self._side_name()} has no {piece_name(kind)} in hand"
        if _library.entry_points().calc_can_drop(self._c_board, target, side, kind):
            return ""
        if board[target] != 0:
            return f"{square_name(target)} is occupied"
        if could_never_move_from(kind, target, side):
            return f"a {piece_name(kind)} dropped on {square_name(target)} could never move"
        if kind == PAWN and column_holds_own_pawn(board, column_of(target), side):
            return (f"{self._side_name()} already has an unpromoted pawn on file "
                    f"{square_name(target)[0]}")
        after = list(board)
        after[target] = piece_for(kind, side)
        if _library.entry_points().check_king_safety(int32_array(after, BOARD_CELLS, "board"), side):
            return self._king_fault()
        return "a pawn drop may not give checkmate"

    def _board_move_fault(self, move: Move) -> str:
        side, board = self._side, self._board
        origin, target = move.from_square, move.to_square
        assert origin is not None
        piece = board[origin]
        if piece == 0:
            return f"{square_name(origin)} is empty"
        if not belongs_to(piece, side):
            name = self._side_name()
            return f"{self._piece_on(origin)} is not {name}'s, and {name} is to move"
        if not _library.entry_points().get_legal_moves(self._c_board, origin, target, side):
            if belongs_to(board[target], side):
                return f"{square_name(target)} holds a piece of {self._side_name()}, the side to move"
            if not self._could_reach(origin, target):
                return f"{self._piece_on(origin)} cannot move to {square_name(target)}"
            return self._king_fault()
        return self._promotion_fault(move, abs(piece))

    def _promotion_fault(self, move: Move, kind: int) -> str:
        side = self._side
        assert move.from_square is not None
        promotes = move_promotes(kind, move.to_square, side)
        if move.promotes == promotes:
            return ""
        if move.promotes and not can_promote(kind):
            return f"{self._piece_on(move.from_square)} cannot promote"
        if move.promotes and not is_in_promotion_zone(move.from_square, side):
            return "promotion needs a move into, inside or out of the three far ranks"
        intended = format_usi_move(move._replace(promotes=promotes))
        if move.promotes:
            return ("this library promotes a piece only when it ends in the three far ranks; "
                    f"the move is {intended}")
        return (f"{self._piece_on(move.from_square)} promotes on {square_name(move.to_square)}: "
                f"this library promotes every piece that ends in the three far ranks; "
                f"the move is {intended}")

    def _king_fault(self) -> str:
        # Also for a side without a king, which the library counts as attacked.
        return f"it leaves {self._side_name()}'s king in check"

    def _could_reach(self, origin: int, target: int) -> bool:
        """Whether the piece's movement reaches `target`, king safety aside: the
        library is asked on a board where every other piece of the opponent
        is replaced by one of the mover's golds, which blocks the same lines
        and attacks nothing of the mover's."""
        side = self._side
        probe = [piece_for(GOLD, side) if belongs_to(cell, opponent_of(side)) and square != target
                 else cell for square, cell in enumerate(self._board)]
        if piece_for(KING, side) not in probe:
            # The library allows no move to a side without a king: lend it
            # one, off the move's path.
            path = _squares_between(origin, target)
            spot = next(square for square, cell in enumerate(probe)
                        if cell == 0 and square != target and square not in path)
            probe[spot] = piece_for(KING, side)
        c_probe = int32_array(probe, BOARD_CELLS, "board")
        return bool(_library.entry_points().get_legal_moves(c_probe, origin, target, side))
