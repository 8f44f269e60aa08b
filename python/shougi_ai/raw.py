"""The five entry points as the C library declares them: same names, same
argument order, sequences of ints for the board (81 cells) and the hand
(16 slots), an int back.

Arguments are checked before the library is called: an array of the wrong
length or a value outside the signed 32-bit range raises ValueError, a value
that is no int raises TypeError. Everything else (a player other than 1 or 2,
a square outside 0..80, ...) goes to the library, which answers 0.
"""

from __future__ import annotations

import ctypes
import operator
from typing import Sequence

from . import _library
from .pieces import BOARD_CELLS, HAND_SLOTS

_INT32_MIN = -(2 ** 31)
_INT32_MAX = 2 ** 31 - 1



def _checked_int(value: int, name: str) -> int:
    try:
        value = operator.index(value)
    except TypeError:
        raise TypeError(f"{name} must be an int, not {type(value).__name__}") from None
    if not _INT32_MIN <= value <= _INT32_MAX:
        raise ValueError(f"{name} {value} does not fit in a signed 32-bit integer")
    return value


def int32_array(values: Sequence[int], length: int, name: str) -> "ctypes.Array[ctypes.c_int32]":
    """The C array of `values`, which must be `length` signed 32-bit ints."""
    if isinstance(values, (str, bytes)) or not hasattr(values, "__len__"):
        raise TypeError(f"{name} must be a sequence of {length} ints, not {type(values).__name__}")
    if len(values) != length:
        raise ValueError(f"{name} must have {length} elements, not {len(values)}")
    checked = [_checked_int(value, f"{name}[{index}]") for index, value in enumerate(values)]
    return (ctypes.c_int32 * length)(*checked)


def get_best_move(board: Sequence[int], hand: Sequence[int], player: int, move_number: int,
                  depth: int) -> int:
    """The move code the library chooses for `player`:
    from * 10000 + to * 100 for a board move (a piece that ends in the mover's
    promotion zone promotes), -(10000 + to * 100 + kind) for a drop, 0 when
    the side has no legal move, -9900 when it has legal moves but none scored
    above the search's initial bound. With move_number 1 the fixed opening
    move 615200 is answered when it is legal. Depth is clamped to 1..20."""
    c_board = int32_array(board, BOARD_CELLS, "board")
    c_hand = int32_array(hand, HAND_SLOTS, "hand")
    arguments = [_checked_int(player, "player"), _checked_int(move_number, "move_number"),
                 _checked_int(depth, "depth")]
    return _library.entry_points().get_best_move(c_board, c_hand, *arguments)


def get_legal_moves(board: Sequence[int], from_sq: int, to_sq: int, player: int) -> int:
    """1 when moving `player`'s piece on from_sq to to_sq is a legal board move, else 0."""
    c_board = int32_array(board, BOARD_CELLS, "board")
    arguments = [_checked_int(from_sq, "from_sq"), _checked_int(to_sq, "to_sq"),
                 _checked_int(player, "player")]
    return _library.entry_points().get_legal_moves(c_board, *arguments)


def check_king_safety(board: Sequence[int], player: int) -> int:
    """1 when `player`'s king is attacked or absent from the board, 0 when it is safe."""
    c_board = int32_array(board, BOARD_CELLS, "board")
    return _library.entry_points().check_king_safety(c_board, _checked_int(player, "player"))


def calc_can_drop(board: Sequence[int], to_sq: int, player: int, kind: int) -> int:
    """1 when `player` may drop a piece of `kind` (1..7) on to_sq, else 0.
    Whether the piece is in hand is the caller's concern."""
    c_board = int32_array(board, BOARD_CELLS, "board")
    arguments = [_checked_int(to_sq, "to_sq"), _checked_int(player, "player"),
                 _checked_int(kind, "kind")]
    return _library.entry_points().calc_can_drop(c_board, *arguments)


def check_win_status(board: Sequence[int], player: int, hand: Sequence[int]) -> int:
    """0 while `player` is not checkmated; otherwise the winner (2 when side 1
    is mated, 1 when side 2 is). Note the order: the hand comes after the player."""
    c_board = int32_array(board, BOARD_CELLS, "board")
    checked_player = _checked_int(player, "player")
    c_hand = int32_array(hand, HAND_SLOTS, "hand")
    return _library.entry_points().check_win_status(c_board, checked_player, c_hand)
