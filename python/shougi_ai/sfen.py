"""SFEN, the one-line text of a position, read and written exactly as the
library's own command-line host reads and writes it (the same checks, the
same messages):

    lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1

Besides the syntax, the reader refuses positions no game reaches: more pieces
of a kind than the set holds (board and both hands together), a second king
of one side, and pawns, lances or knights where they could never move.
"""

from __future__ import annotations

import re
from typing import List, NamedTuple, Optional, Sequence

from .pieces import (BOARD_CELLS, BOARD_WIDTH, HAND_SLOTS, KING, GOLD, PAWN, ROOK, SIDE_1,
                     SIDE_2, PROMOTION_OFFSET, could_never_move_from, hand_slot,
                     kind_of_letter, piece_for, piece_letter, piece_name, side_letter,
                     square_at, square_name, unpromoted)
from ._text import quoted

START_SFEN = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"

_MAX_HAND_COUNT = 18
_MAX_WHOLE_NUMBER = 2 ** 31 - 1
# How many pieces of each unpromoted kind 1..8 the set holds.
_PIECES_IN_SET = (0, 18, 4, 4, 4, 4, 2, 2, 2)
_HAND_ORDER = "RBGSNLP"
_FIELD_NAMES = ("board", "side to move", "hands field", "move number")
_WORD = re.compile(r"[^ \t\r\n]+")
_DIGITS = re.compile(r"[0-9]+")


class SfenFields(NamedTuple):
    board: List[int]
    hand: List[int]
    side_to_move: int
    move_number: int


def _is_letter(c: str) -> bool:
    return "A" <= c <= "Z" or "a" <= c <= "z"


def _whole_number(digits: str) -> Optional[int]:
    """A number of decimal digits only that fits in a 32-bit int."""
    if not _DIGITS.fullmatch(digits):
        return None
    value = int(digits)
    return value if value <= _MAX_WHOLE_NUMBER else None


def _rank_name(row: int) -> str:
    return "rank " + chr(ord("a") + row)


def _read_rank(text: str, row: int, board: List[int]) -> None:
    column = 0
    promoted = False
    for c in text:
        kind = kind_of_letter(c.upper()) if _is_letter(c) else None
        if c == "+":
            if promoted:
                raise ValueError(f"invalid board: '++' in {_rank_name(row)}")
            promoted = True
        elif "1" <= c <= "9":
            if promoted:
                raise ValueError(f"invalid board: '+' before a digit in {_rank_name(row)}")
            column += int(c)
        elif kind is not None:
            if promoted and kind in (GOLD, KING):
                raise ValueError(f"invalid board: '+{c}' in {_rank_name(row)}: "
                                 "golds and kings do not promote")
            code = kind + PROMOTION_OFFSET if promoted else kind
            # Squares past the ninth are only counted, for the error below.
            if column < BOARD_WIDTH:
                board[square_at(row, column)] = piece_for(code, SIDE_1 if c.isupper() else SIDE_2)
            column += 1
            promoted = False
        else:
            raise ValueError(f"invalid board: unknown piece letter '{c}' in {_rank_name(row)}")
    if promoted:
        raise ValueError(f"invalid board: '+' at the end of {_rank_name(row)}")
    if column != BOARD_WIDTH:
        raise ValueError(f"invalid board: {_rank_name(row)} has {column} squares")


def _read_board(text: str) -> List[int]:
    ranks = text.split("/")
    if len(ranks) != BOARD_WIDTH:
        raise ValueError(f"invalid board: {len(ranks)} ranks instead of 9")
    board = [0] * BOARD_CELLS
    for row, rank in enumerate(ranks):
        _read_rank(rank, row, board)
    return board


def _read_side(text: str) -> int:
    if text == "b":
        return SIDE_1
    if text == "w":
        return SIDE_2
    raise ValueError(f'invalid side to move {quoted(text)}: expected b or w')


def _read_hands(text: str) -> List[int]:
    hand = [0] * HAND_SLOTS
    if text == "-":
        return hand

    def hand_error(what: str) -> ValueError:
        return ValueError(f'invalid hands {quoted(text)}: {what}')

    listed = set()
    at = 0
    while at < len(text):
        count = 1
        digits_match = _DIGITS.match(text, at)
        if digits_match:
            if digits_match.end() == len(text):
                raise hand_error("a count without a piece letter")
            digits = digits_match.group()
            number = _whole_number(digits)
            if number is None or not 1 <= number <= _MAX_HAND_COUNT:
                raise hand_error(f"count {quoted(digits)} is outside 1..18")
            count = number
            at = digits_match.end()
        letter = text[at]
        at += 1
        kind = kind_of_letter(letter.upper()) if _is_letter(letter) else None
        if kind is None or kind == KING:
            raise hand_error(f"'{letter}' is no piece that can be in hand")
        slot = hand_slot(SIDE_1 if letter.isupper() else SIDE_2, kind)
        if slot in listed:
            raise hand_error(f"'{letter}' is listed twice")
        listed.add(slot)
        hand[slot] = count
    return hand


def _read_move_number(text: str) -> int:
    number = _whole_number(text)
    if number is None or number < 1:
        raise ValueError(f'invalid move number {quoted(text)}: expected a whole number from 1')
    return number


def check_piece_counts(board: Sequence[int], hand: Sequence[int]) -> None:
    """Refuses a second king of a side and more pieces of a kind than the set holds."""
    total = [0] * (KING + 1)
    kings = {SIDE_1: 0, SIDE_2: 0}
    for cell in board:
        if cell == 0:
            continue
        total[unpromoted(abs(cell))] += 1
        if abs(cell) == KING:
            kings[SIDE_1 if cell > 0 else SIDE_2] += 1
    for kind in range(PAWN, ROOK + 1):
        total[kind] += hand[hand_slot(SIDE_1, kind)] + hand[hand_slot(SIDE_2, kind)]
    for side in (SIDE_1, SIDE_2):
        if kings[side] > 1:
            raise ValueError(f"invalid position: side {side_letter(side)} has {kings[side]} kings")
    for kind in range(PAWN, KING):
        if total[kind] > _PIECES_IN_SET[kind]:
            raise ValueError(f"invalid position: {total[kind]} {piece_name(kind)}s on the board "
                             f"and in hand, at most {_PIECES_IN_SET[kind]} exist")


def check_pieces_can_move(board: Sequence[int]) -> None:
    """Refuses pawns and lances on the far rank and knights on the far two."""
    for square, cell in enumerate(board):
        side = SIDE_1 if cell > 0 else SIDE_2
        if could_never_move_from(abs(cell), square, side):
            raise ValueError(f"invalid position: an unpromoted {piece_name(abs(cell))} on "
                             f"{square_name(square)} could never move")


def parse_sfen(text: str) -> SfenFields:
    """The position SFEN text states; ValueError with the reason when it states none."""
    if not isinstance(text, str):
        raise TypeError(f"SFEN must be a str, not {type(text).__name__}")
    fields = _WORD.findall(text)
    if len(fields) < 4:
        raise ValueError(f"invalid SFEN: the {_FIELD_NAMES[len(fields)]} is missing")
    if len(fields) > 4:
        raise ValueError(f'invalid SFEN: unexpected {quoted(fields[4])} after the move number')
    board = _read_board(fields[0])
    side_to_move = _read_side(fields[1])
    hand = _read_hands(fields[2])
    move_number = _read_move_number(fields[3])
    check_piece_counts(board, hand)
    check_pieces_can_move(board)
    return SfenFields(board, hand, side_to_move, move_number)


def _hand_text(hand: Sequence[int], side: int) -> str:
    text = ""
    for upper in _HAND_ORDER:
        count = hand[hand_slot(side, kind_of_letter(upper) or 0)]
        if count > 0:
            text += (str(count) if count > 1 else "") + (upper if side == SIDE_1 else upper.lower())
    return text


def format_sfen(board: Sequence[int], hand: Sequence[int], side_to_move: int,
                move_number: int) -> str:
    """Hands in the order R B G S N L P, side 1's before side 2's."""
    ranks = []
    for row in range(BOARD_WIDTH):
        rank = ""
        empty_run = 0
        for column in range(BOARD_WIDTH):
            cell = board[square_at(row, column)]
            if cell == 0:
                empty_run += 1
                continue
            if empty_run:
                rank += str(empty_run)
            empty_run = 0
            kind = abs(cell)
            if kind > KING:
                rank += "+"
                kind -= PROMOTION_OFFSET
            letter = piece_letter(kind)
            rank += letter if cell > 0 else letter.lower()
        if empty_run:
            rank += str(empty_run)
        ranks.append(rank)
    hands = _hand_text(hand, SIDE_1) + _hand_text(hand, SIDE_2)
    return f"{'/'.join(ranks)} {side_letter(side_to_move)} {hands or '-'} {move_number}"
