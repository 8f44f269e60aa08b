"""Position: an immutable game position (board, hands, side to move, move
number) whose rules questions and move choice go to the library."""

from __future__ import annotations

import ctypes
from typing import Iterable, List, Optional, Sequence, Tuple

from . import _library
from .pieces import (BOARD_CELLS, HAND_KINDS, HAND_SLOTS, PIECE_KINDS, PROMOTION_OFFSET, SIDE_1,
                     SIDE_2, belongs_to, column_of, hand_slot, move_promotes, opponent_of,
                     piece_for, row_of, unpromoted)
from .move_faults import move_fault
from .raw import int32_array
from .sfen import START_SFEN, check_piece_counts, check_pieces_can_move, format_sfen, parse_sfen
from .usi import Move, format_usi_move, parse_usi_move
from ._text import quoted

# The code get_best_move answers when legal moves exist but none scored above
# the search's initial bound.
NO_MOVE_BEAT_BOUND = -9900

_INT32_MAX = 2 ** 31 - 1


def _reachable_superset(square: int) -> Tuple[int, ...]:
    """Squares on the lines through `square` and its knight jumps, ascending:
    every square any piece could move to from it. Asking the library only
    about these keeps legal_moves() quick without restating piece movement."""
    row, column = row_of(square), column_of(square)
    found = []
    for target in range(BOARD_CELLS):
        row_step, column_step = abs(row_of(target) - row), abs(column_of(target) - column)
        on_line = row_step == 0 or column_step == 0 or row_step == column_step
        knight_jump = row_step == 2 and column_step == 1
        if target != square and (on_line or knight_jump):
            found.append(target)
    return tuple(found)


_DESTINATIONS = tuple(_reachable_superset(square) for square in range(BOARD_CELLS))


def _validated(board: Sequence[int], hand: Sequence[int], side_to_move: int,
               move_number: int) -> Tuple[Tuple[int, ...], Tuple[int, ...]]:
    board_values = tuple(int32_array(board, BOARD_CELLS, "board"))
    hand_values = tuple(int32_array(hand, HAND_SLOTS, "hand"))
    if side_to_move not in (SIDE_1, SIDE_2):
        raise ValueError(f"side_to_move must be 1 or 2, not {side_to_move}")
    if not isinstance(move_number, int) or not 1 <= move_number <= _INT32_MAX:
        raise ValueError(f"move_number must be a whole number from 1, not {move_number}")
    for square, cell in enumerate(board_values):
        if cell != 0 and abs(cell) not in PIECE_KINDS:
            raise ValueError(f"board[{square}] = {cell} is no piece code")
    for slot, count in enumerate(hand_values):
        if count < 0 or (count > 0 and slot % 8 == 0):
            raise ValueError(f"hand[{slot}] = {count}: counts are 0 or more, slots 0 and 8 stay 0")
    check_piece_counts(board_values, hand_values)
    check_pieces_can_move(board_values)
    return board_values, hand_values


class Position:
    """A position as a game host holds it. Values are immutable: play()
    returns a new position. Every Position is one that SFEN can state, so
    Position.from_sfen(p.sfen()) == p."""

    __slots__ = ("_board", "_hand", "_side_to_move", "_move_number", "_c_board", "_c_hand")

    def __init__(self, board: Sequence[int], hand: Sequence[int] = (0,) * HAND_SLOTS,
                 side_to_move: int = SIDE_1, move_number: int = 1) -> None:
        """board: 81 cells (see shougi_ai.pieces), hand: 16 slots, side_to_move
        1 or 2, move_number from 1. ValueError for anything SFEN could not state."""
        board_values, hand_values = _validated(board, hand, side_to_move, move_number)
        self._set(board_values, hand_values, side_to_move, move_number)

    def _set(self, board: Tuple[int, ...], hand: Tuple[int, ...], side_to_move: int,
             move_number: int) -> None:
        self._board, self._hand = board, hand
        self._side_to_move = side_to_move
        self._move_number = move_number
        self._c_board = (ctypes.c_int32 * BOARD_CELLS)(*board)
        self._c_hand = (ctypes.c_int32 * HAND_SLOTS)(*hand)

    @classmethod
    def startpos(cls) -> "Position":
        return cls.from_sfen(START_SFEN)

    @classmethod
    def from_sfen(cls, text: str) -> "Position":
        """ValueError with the reason ("invalid board: rank c has 10 squares")
        when the text states no position."""
        return cls(*parse_sfen(text))

    def sfen(self) -> str:
        return format_sfen(self._board, self._hand, self._side_to_move, self._move_number)

    @property
    def board(self) -> List[int]:
        """81 cells, square = row * 9 + column, row 0 (rank a) at the top; a copy."""
        return list(self._board)

    @property
    def hand(self) -> List[int]:
        """16 slots; slot (side - 1) * 8 + kind counts that side's pieces of
        kind 1..7; a copy."""
        return list(self._hand)

    @property
    def side_to_move(self) -> int:
        """1 (b, sente, moves toward rank a) or 2 (w)."""
        return self._side_to_move

    @property
    def move_number(self) -> int:
        return self._move_number

    def legal_moves(self) -> List[str]:
        """Every legal move as USI text, in the library's generation order:
        board moves by origin square then destination square (square =
        row * 9 + column), then drops by kind (pawn first) then square.
        A piece that ends in the mover's promotion zone always promotes."""
        return [format_usi_move(move) for move in self._moves()]

    def play(self, usi: str) -> "Position":
        """The position after the move; the other side is to move and the move
        number goes up by one. ValueError for malformed text or an illegal
        move, with the reason. Promotion follows the library: a piece that can
        promote promotes exactly when it ends in the mover's promotion zone,
        so "8h2b+" is the move and "8h2b" is refused."""
        move = parse_usi_move(usi)
        fault = move_fault(self._board, self._hand, self._side_to_move, self._c_board, move)
        if fault:
            raise ValueError(f'illegal move {quoted(usi)}: {fault}')
        return self._after(move)

    def best_move(self, depth: int = 4) -> Optional[str]:
        """The library's choice as USI text, or None when the side to move has
        no legal move. At move number 1 the library answers 2g2f without a
        search whenever that move is legal. Should the library answer -9900
        (legal moves exist, none scored above its search's initial bound) the
        first legal move in generation order is returned, as the shougi-ai
        program plays it. Depth is clamped to 1..20 by the library."""
        code = _library.entry_points().get_best_move(
            self._c_board, self._c_hand, self._side_to_move, self._move_number,
            max(-_INT32_MAX, min(depth, _INT32_MAX)))
        if code == 0:
            return None
        if code == NO_MOVE_BEAT_BOUND:
            return self.legal_moves()[0]
        return format_usi_move(self._move_of_code(code))

    def in_check(self) -> bool:
        """True when the side to move's king is attacked, or when it has no
        king at all (the library counts an absent king as attacked)."""
        return bool(_library.entry_points().check_king_safety(self._c_board, self._side_to_move))

    def is_checkmate(self) -> bool:
        """True when the side to move is in check and has no legal move."""
        return _library.entry_points().check_win_status(
            self._c_board, self._side_to_move, self._c_hand) != 0

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Position):
            return NotImplemented
        return self._key() == other._key()

    def __hash__(self) -> int:
        return hash(self._key())

    def __repr__(self) -> str:
        return f"Position.from_sfen({self.sfen()!r})"

    def _key(self) -> Tuple[object, ...]:
        return (self._board, self._hand, self._side_to_move, self._move_number)

    # Moves as the library makes them.

    def _moves(self) -> Iterable[Move]:
        entry_points = _library.entry_points()
        side, board = self._side_to_move, self._board
        for origin in range(BOARD_CELLS):
            piece = board[origin]
            if not belongs_to(piece, side):
                continue
            for target in _DESTINATIONS[origin]:
                if not belongs_to(board[target], side) and entry_points.get_legal_moves(
                        self._c_board, origin, target, side):
                    yield Move(origin, target, 0, move_promotes(abs(piece), target, side))
        for kind in HAND_KINDS:
            if self._hand[hand_slot(side, kind)] <= 0:
                continue
            for target in range(BOARD_CELLS):
                if board[target] == 0 and entry_points.calc_can_drop(self._c_board, target, side, kind):
                    yield Move(None, target, kind, False)

    def _move_of_code(self, code: int) -> Move:
        if code > 0:
            origin, target = code // 10000, code // 100 % 100
            return Move(origin, target, 0, move_promotes(abs(self._board[origin]), target,
                                                         self._side_to_move))
        magnitude = -code - 10000
        return Move(None, magnitude // 100, magnitude % 100, False)

    def _after(self, move: Move) -> "Position":
        side = self._side_to_move
        board, hand = list(self._board), list(self._hand)
        if move.from_square is None:
            board[move.to_square] = piece_for(move.drop_kind, side)
            hand[hand_slot(side, move.drop_kind)] -= 1
        else:
            captured = unpromoted(abs(board[move.to_square]))
            if captured in HAND_KINDS:  # a captured king goes nowhere
                hand[hand_slot(side, captured)] += 1
            kind = abs(board[move.from_square])
            board[move.from_square] = 0
            board[move.to_square] = piece_for(kind + PROMOTION_OFFSET if move.promotes else kind, side)
        if self._move_number >= _INT32_MAX:
            raise ValueError(f"the move number cannot go past {_INT32_MAX}")
        # A legal move keeps the position one that SFEN can state: no check is needed.
        successor = Position.__new__(Position)
        successor._set(tuple(board), tuple(hand), opponent_of(side), self._move_number + 1)
        return successor
