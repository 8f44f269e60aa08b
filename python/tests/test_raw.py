"""The raw layer: the five entry points with the C names and argument order."""

from __future__ import annotations

import pytest

import shougi_ai
from shougi_ai import _library, raw
from conftest import NULL_BOARD, NULL_HAND, AnswerCase, answer_cases

START_BOARD = list(shougi_ai.Position.startpos().board)
EMPTY_HAND = [0] * 16


def call(case: AnswerCase):
    board = None if case.null_arrays & NULL_BOARD else case.board
    hand = None if case.null_arrays & NULL_HAND else case.hand
    a = case.args
    return {
        "get_best_move": lambda: raw.get_best_move(board, hand, a[0], a[1], a[2]),
        "get_legal_moves": lambda: raw.get_legal_moves(board, a[0], a[1], a[2]),
        "check_king_safety": lambda: raw.check_king_safety(board, a[0]),
        "calc_can_drop": lambda: raw.calc_can_drop(board, a[0], a[1], a[2]),
        "check_win_status": lambda: raw.check_win_status(board, a[0], hand),
    }[case.entry_point]()


@pytest.mark.parametrize("case", answer_cases(), ids=str)
def test_raw_layer_gives_the_tabled_answer(case: AnswerCase):
    if case.null_arrays:
        # Python has no null array to pass: None is refused before the call.
        with pytest.raises(TypeError, match="must be a sequence"):
            call(case)
    else:
        board, hand = list(case.board), list(case.hand)
        assert call(case) == case.expected
        assert (case.board, case.hand) == (board, hand)


def test_the_table_reaches_every_entry_point():
    assert {case.entry_point for case in answer_cases()} == {
        "get_best_move", "get_legal_moves", "check_king_safety", "calc_can_drop",
        "check_win_status"}


def test_tuples_and_other_sequences_are_accepted():
    assert raw.get_legal_moves(tuple(START_BOARD), 61, 52, 1) == 1
    assert raw.check_win_status(tuple(START_BOARD), 1, tuple(EMPTY_HAND)) == 0


WRONG_ARGUMENTS = [
    # (call, exception, message)
    (lambda: raw.get_best_move(START_BOARD[:80], EMPTY_HAND, 1, 2, 1), ValueError, "board must have 81"),
    (lambda: raw.get_best_move(START_BOARD, EMPTY_HAND + [0], 1, 2, 1), ValueError, "hand must have 16"),
    (lambda: raw.get_legal_moves(START_BOARD + [0], 61, 52, 1), ValueError, "board must have 81"),
    (lambda: raw.check_king_safety([], 1), ValueError, "board must have 81"),
    (lambda: raw.calc_can_drop(START_BOARD[1:], 40, 1, 5), ValueError, "board must have 81"),
    (lambda: raw.check_win_status(START_BOARD, 1, EMPTY_HAND[:15]), ValueError, "hand must have 16"),
    (lambda: raw.check_win_status(START_BOARD[:3], 1, EMPTY_HAND), ValueError, "board must have 81"),
    (lambda: raw.get_legal_moves(START_BOARD, 61, 52, 2 ** 31), ValueError, "player 2147483648 does not fit"),
    (lambda: raw.get_best_move(START_BOARD, EMPTY_HAND, 1, 2, -2 ** 31 - 1), ValueError, "depth"),
    (lambda: raw.check_king_safety(START_BOARD[:80] + [2 ** 40], 1), ValueError, r"board\[80\]"),
    (lambda: raw.get_best_move(START_BOARD, EMPTY_HAND[:15] + [-2 ** 31 - 1], 1, 2, 1), ValueError, r"hand\[15\]"),
    (lambda: raw.calc_can_drop(START_BOARD, 40.0, 1, 5), TypeError, "to_sq must be an int"),
    (lambda: raw.check_king_safety(START_BOARD[:80] + ["1"], 1), TypeError, r"board\[80\] must be an int"),
    (lambda: raw.check_king_safety("x" * 81, 1), TypeError, "board must be a sequence"),
    (lambda: raw.get_best_move(START_BOARD, None, 1, 2, 1), TypeError, "hand must be a sequence"),
]


@pytest.mark.parametrize("bad_call, error, message", WRONG_ARGUMENTS)
def test_bad_arguments_are_refused_before_any_call(monkeypatch, bad_call, error, message):
    def no_library():
        raise AssertionError("the library was called")
    monkeypatch.setattr(_library, "entry_points", no_library)
    with pytest.raises(error, match=message):
        bad_call()


def test_values_at_the_ends_of_the_32_bit_range_reach_the_library():
    # A cell of INT_MIN is no piece: the library answers without a fault.
    board = list(START_BOARD)
    board[40] = -2 ** 31
    assert raw.check_king_safety(board, 1) in (0, 1)
    assert raw.get_legal_moves(START_BOARD, 61, 52, 2 ** 31 - 1) == 0
    assert raw.get_best_move(START_BOARD, EMPTY_HAND, 1, 2, -2 ** 31) == 564700  # searched at depth 1
