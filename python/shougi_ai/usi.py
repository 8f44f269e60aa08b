"""USI move text, read and written as the library's command-line host does:
a board move is the origin and destination squares with '+' when the piece
promotes ("7g7f", "8h2b+"); a drop is an upper-case piece letter, '*' and
the square ("P*5e")."""

from __future__ import annotations

from typing import NamedTuple, Optional

from .pieces import KING, kind_of_letter, piece_letter, square_name, square_named
from ._text import quoted


class Move(NamedTuple):
    """A move as text states it; from_square is None for a drop."""
    from_square: Optional[int]
    to_square: int
    drop_kind: int = 0
    promotes: bool = False

    @property
    def is_drop(self) -> bool:
        return self.from_square is None


def _move_error(text: str, what: str) -> ValueError:
    return ValueError(f'invalid move {quoted(text)}: {what}')


def _read_square(text: str, at: int) -> int:
    square = square_named(text[at], text[at + 1])
    if square is None:
        raise _move_error(text, f'"{text[at:at + 2]}" is no square (files 1-9, ranks a-i)')
    return square


def _read_drop(text: str) -> Move:
    if len(text) != 4:
        raise _move_error(text, "a drop is written like P*5e")
    kind = kind_of_letter(text[0])
    if kind is None or kind == KING:
        raise _move_error(text, f"'{text[0]}' is not one of the letters R B G S N L P that drops use")
    return Move(None, _read_square(text, 2), kind, False)


def _read_board_move(text: str) -> Move:
    promotes = len(text) == 5 and text[4] == "+"
    if len(text) != 4 and not promotes:
        raise _move_error(text, "expected a board move like 7g7f or 8h2b+, or a drop like P*5e")
    from_square = _read_square(text, 0)
    to_square = _read_square(text, 2)
    if from_square == to_square:
        raise _move_error(text, "the piece does not move")
    return Move(from_square, to_square, 0, promotes)


def parse_usi_move(text: str) -> Move:
    """The move the text states; whether it can be played is the position's business."""
    if not isinstance(text, str):
        raise TypeError(f"a move must be a str, not {type(text).__name__}")
    if len(text) >= 2 and text[1] == "*":
        return _read_drop(text)
    return _read_board_move(text)


def format_usi_move(move: Move) -> str:
    if move.from_square is None:
        return f"{piece_letter(move.drop_kind)}*{square_name(move.to_square)}"
    return square_name(move.from_square) + square_name(move.to_square) + ("+" if move.promotes else "")
