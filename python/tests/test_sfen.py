"""SFEN read and written as the C++ tree reads and writes it."""

from __future__ import annotations

import random

import pytest

from shougi_ai import START_SFEN, Position
from random_positions import random_game_positions, random_placement


def random_positions():
    rng = random.Random(13)
    return random_game_positions(rng, games=12, longest=150) + [random_placement(rng) for _ in range(150)]


def test_random_positions_round_trip_through_the_cpp_reader_and_writer(oracle):
    positions = random_positions()
    answers = oracle([position.sfen() for position in positions])
    for position, answer in zip(positions, answers):
        assert answer.error is None, position.sfen()
        # The C++ reader sees the same arrays, and writes the same text back.
        assert (position.board, position.hand) == (answer.board, answer.hand)
        assert answer.sfen == position.sfen()
        assert Position.from_sfen(answer.sfen) == position


def test_start_position():
    position = Position.startpos()
    assert position.sfen() == START_SFEN
    assert position.board[:9] == [-2, -3, -4, -5, -8, -5, -4, -3, -2]
    assert (position.board[64], position.board[70]) == (6, 7)
    assert (position.side_to_move, position.move_number, position.hand) == (1, 1, [0] * 16)


def test_hands_are_written_rook_first_side_1_first_and_read_in_any_order():
    position = Position.from_sfen("4k4/9/9/9/9/9/9/9/4K4 b p3gnSb 12")
    assert position.sfen() == "4k4/9/9/9/9/9/9/9/4K4 b Sb3gnp 12"
    assert position.hand[4] == 1 and position.hand[9] == 1 and position.hand[13] == 3
    assert position.move_number == 12


BAD_TEXTS = [
    "",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b -",
    START_SFEN + " moves",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1 b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL/9 b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNLL b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSN b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNX b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNS+GKGSNL b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSG+KGSNL b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL+ b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/++LNSGKGSNL b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/+1LNSGKGSN b - 1",
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSN0 b - 1",
    START_SFEN.replace(" b ", " x "),
    START_SFEN.replace(" b ", " B "),
    START_SFEN.replace(" - ", " 2 "),
    START_SFEN.replace(" - ", " 0P "),
    START_SFEN.replace(" - ", " 19p "),
    START_SFEN.replace(" - ", " 99999999999p "),
    START_SFEN.replace(" b ", " " + "w" * 200 + " "),  # the echo is cut short
    START_SFEN.replace(" - ", " K "),
    START_SFEN.replace(" - ", " PP "),
    START_SFEN.replace(" - ", " P-"),
    START_SFEN.replace(" - ", " -P "),
    START_SFEN.replace(" - 1", " - 0"),
    START_SFEN.replace(" - 1", " - -1"),
    START_SFEN.replace(" - 1", " - 1.5"),
    START_SFEN.replace(" - 1", " - 2147483648"),
    START_SFEN.replace(" - ", " P "),
    START_SFEN.replace(" - ", " 3b "),
    "4k4/9/9/9/4k4/9/9/9/4K4 b - 1",
    "4k4/9/9/9/9/9/9/9/4K1p2 w - 1",
    "P3k4/9/9/9/9/9/9/9/4K4 b - 1",
    "4k4/9/9/9/9/9/9/9/4K3l w - 1",
    "4k4/N8/9/9/9/9/9/9/4K4 b - 1",
    "4k4/9/9/9/9/9/9/8n/4K4 b - 1",
]


def test_bad_text_is_refused_with_the_cpp_reader_s_reason(oracle):
    for text, answer in zip(BAD_TEXTS, oracle(BAD_TEXTS)):
        assert answer.error is not None, text
        with pytest.raises(ValueError) as refused:
            Position.from_sfen(text)
        assert str(refused.value) == answer.error, text


def test_edited_text_is_read_as_the_cpp_reader_reads_it(oracle):
    """Random edits of good SFEN: both readers accept the same texts, to the
    same position, and refuse the others with the same message."""
    rng = random.Random(7)
    originals = [position.sfen() for position in random_positions()[::5]]
    alphabet = "0123456789/+- bwkrbgsnlpKRBGSNLPxX\t"
    edited = []
    for text in originals:
        for _ in range(6):
            chars = list(text)
            for _ in range(rng.randrange(1, 3)):
                at = rng.randrange(len(chars))
                action = rng.randrange(3)
                if action == 0:
                    chars[at] = rng.choice(alphabet)
                elif action == 1:
                    del chars[at]
                else:
                    chars.insert(at, rng.choice(alphabet))
            edited.append("".join(chars))
    answers = oracle(edited)
    accepted = 0
    for text, answer in zip(edited, answers):
        try:
            position = Position.from_sfen(text)
        except ValueError as refused:
            assert str(refused) == answer.error, text
        else:
            accepted += 1
            assert answer.error is None, text
            assert position.sfen() == answer.sfen, text
    assert 0 < accepted < len(edited)


BAD_ARRAYS = [
    # (board change, hand change, side, move number, message)
    ({40: 9}, {}, 1, 1, r"board\[40\] = 9 is no piece code"),
    ({40: -15}, {}, 1, 1, "is no piece code"),
    ({}, {0: 1}, 1, 1, r"hand\[0\] = 1"),
    ({}, {9: -1}, 1, 1, r"hand\[9\] = -1"),
    ({}, {1: 1}, 1, 1, "19 pawns on the board and in hand"),
    ({40: 8}, {}, 1, 1, "side b has 2 kings"),
    ({54: 0, 0: 1}, {}, 1, 1, "an unpromoted pawn on 9a could never move"),
    ({}, {}, 3, 1, "side_to_move must be 1 or 2"),
    ({}, {}, 1, 0, "move_number must be a whole number from 1"),
]


@pytest.mark.parametrize("board_change, hand_change, side, move_number, message", BAD_ARRAYS)
def test_arrays_sfen_could_not_state_are_refused(board_change, hand_change, side, move_number, message):
    board = list(Position.startpos().board)
    hand = [0] * 16
    for square, cell in board_change.items():
        board[square] = cell
    for slot, count in hand_change.items():
        hand[slot] = count
    with pytest.raises(ValueError, match=message):
        Position(board, hand, side, move_number)
