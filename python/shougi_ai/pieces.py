"""Piece codes, sides, squares and hand slots as the library lays them out.

A board is 81 cells, square = row * 9 + column with row 0 at the top; a
positive cell is a piece of side 1, a negative one a piece of side 2, and the
absolute value is the kind. Notation names square (row, column) by file
9 - column and rank letter 'a' + row, so square 61 is "2g".
"""

from __future__ import annotations

from typing import Optional

BOARD_CELLS = 81
HAND_SLOTS = 16
BOARD_WIDTH = 9

SIDE_1 = 1
SIDE_2 = 2

PAWN, LANCE, KNIGHT, SILVER, GOLD, BISHOP, ROOK, KING = range(1, 9)
PROMOTION_OFFSET = 10
PROMOTED_KINDS = (11, 12, 13, 14, 16, 17)
PIECE_KINDS = frozenset(range(PAWN, KING + 1)) | frozenset(PROMOTED_KINDS)
HAND_KINDS = range(PAWN, ROOK + 1)

# Upper-case letters of kinds 1..8 in order.
_LETTERS = "PLNSGBRK"

_KIND_NAMES = {
    PAWN: "pawn", LANCE: "lance", KNIGHT: "knight", SILVER: "silver", GOLD: "gold",
    BISHOP: "bishop", ROOK: "rook", KING: "king", 11: "promoted pawn", 12: "promoted lance",
    13: "promoted knight", 14: "promoted silver", 16: "horse", 17: "dragon",
}


def row_of(square: int) -> int:
    return square // BOARD_WIDTH


def column_of(square: int) -> int:
    return square % BOARD_WIDTH


def square_at(row: int, column: int) -> int:
    return row * BOARD_WIDTH + column


def opponent_of(side: int) -> int:
    return SIDE_2 if side == SIDE_1 else SIDE_1


def relative_row(square: int, side: int) -> int:
    """Rows counted from the opponent's home edge: 0 is the far edge."""
    return 8 - row_of(square) if side == SIDE_2 else row_of(square)


def hand_slot(side: int, kind: int) -> int:
    return (side - 1) * 8 + kind


def belongs_to(cell: int, side: int) -> bool:
    return cell > 0 if side == SIDE_1 else cell < 0


def piece_for(kind: int, side: int) -> int:
    return kind if side == SIDE_1 else -kind


def unpromoted(kind: int) -> int:
    """The kind a piece returns to when captured."""
    return kind - PROMOTION_OFFSET if kind > KING else kind


def side_letter(side: int) -> str:
    return "b" if side == SIDE_1 else "w"


def square_name(square: int) -> str:
    return chr(ord("9") - column_of(square)) + chr(ord("a") + row_of(square))


def square_named(file: str, rank: str) -> Optional[int]:
    if not ("1" <= file <= "9" and "a" <= rank <= "i"):
        return None
    return square_at(ord(rank) - ord("a"), ord("9") - ord(file))


def piece_letter(kind: int) -> str:
    """The upper-case letter of an unpromoted kind 1..8."""
    return _LETTERS[kind - PAWN]


def kind_of_letter(upper_case_letter: str) -> Optional[int]:
    index = _LETTERS.find(upper_case_letter)
    return None if index < 0 or len(upper_case_letter) != 1 else PAWN + index


def piece_name(kind: int) -> str:
    return _KIND_NAMES.get(kind, "piece")


# The few rules that notation needs besides what the library answers: the
# promotion zone, which pieces promote, and where a piece could never move.

def is_in_promotion_zone(square: int, side: int) -> bool:
    return relative_row(square, side) <= 2


def can_promote(kind: int) -> bool:
    return PAWN <= kind <= ROOK and kind != GOLD


def move_promotes(kind: int, to_square: int, side: int) -> bool:
    """The library promotes a piece that can promote whenever it ends in the zone."""
    return can_promote(kind) and is_in_promotion_zone(to_square, side)


def could_never_move_from(kind: int, square: int, side: int) -> bool:
    row = relative_row(square, side)
    if kind in (PAWN, LANCE):
        return row == 0
    if kind == KNIGHT:
        return row <= 1
    return False


def column_holds_own_pawn(board: "tuple[int, ...]", column: int, side: int) -> bool:
    own_pawn = piece_for(PAWN, side)
    return any(board[square_at(row, column)] == own_pawn for row in range(BOARD_WIDTH))
