"""Moves: the legal move list against the C++ generator, playing moves,
refused moves, the library's choice and the check questions."""

from __future__ import annotations

import random

import pytest

from shougi_ai import Position
from conftest import answer_cases, ask_oracle_about_moves
from random_positions import random_game_positions, random_placement

# Positions where the rules have corners: a pawn drop that would mate, a
# pinned piece, a side in check, pieces that must promote, no legal move.
CORNER_SFENS = [
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1",
    "3lkl3/9/4G4/9/9/9/9/9/4K4 b P 1",           # P*5b would mate: refused
    "4k4/9/9/9/9/9/4r4/4G4/4K4 b - 1",           # the gold is pinned
    "4k4/9/9/9/9/9/9/4r4/4K4 b - 1",             # side 1 in check
    "4k4/2P1S4/1L7/N8/9/9/9/9/4K4 b - 1",        # pawn, lance, knight and silver near the far ranks
    "4k4/9/9/9/9/9/9/9/4K4 b RBGSNLPrbgsnlp 40",  # every drop
    "4k4/4G4/4P4/9/9/9/9/9/4K4 w - 3",           # side 2 mated: no legal move
    "8k/9/9/9/9/9/9/9/P7K b 17P 9",              # pawns in hand, one column taken
]


def positions_to_compare():
    rng = random.Random(29)
    return ([Position.from_sfen(text) for text in CORNER_SFENS] +
            random_game_positions(rng, games=10, longest=160) +
            [random_placement(rng) for _ in range(60)])


def test_legal_moves_and_their_positions_are_those_of_the_cpp_generator(oracle):
    positions = positions_to_compare()
    answers = oracle([position.sfen() for position in positions])
    for position, answer in zip(positions, answers):
        moves = position.legal_moves()
        assert moves == list(answer.moves), position.sfen()
        assert [position.play(move).sfen() for move in moves] == list(answer.after), position.sfen()


def test_start_position_moves():
    moves = Position.startpos().legal_moves()
    assert len(moves) == 30
    assert moves[:3] == ["9g9f", "8g8f", "7g7f"] and moves[-1] == "1i1h"


def test_perft_two_plies_from_the_start():
    start = Position.startpos()
    assert sum(len(start.play(move).legal_moves()) for move in start.legal_moves()) == 900


def test_a_game_plays_on():
    position = Position.startpos()
    for move in ["7g7f", "3c3d", "8h2b+", "3a2b", "B*4e"]:
        position = position.play(move)
    assert position.sfen() == "lnsgkg1nl/1r5s1/pppppp1pp/6p2/5B3/2P6/PP1PPPPPP/7R1/LNSGKGSNL w b 6"
    assert position.hand[6] == 0 and position.hand[14] == 1


def after(*moves: str) -> Position:
    position = Position.startpos()
    for move in moves:
        position = position.play(move)
    return position


REFUSED_MOVES = [
    # (position, move, reason)
    (after(), "7g7e", 'illegal move "7g7e": the pawn on 7g cannot move to 7e'),
    (after(), "5e5d", 'illegal move "5e5d": 5e is empty'),
    (after(), "3c3d", "the pawn on 3c is not b's, and b is to move"),
    (after(), "8h7g", "7g holds a piece of b, the side to move"),
    (after(), "7g7f+", "promotion needs a move into, inside or out of the three far ranks"),
    (after(), "P*5e", "b has no pawn in hand"),
    (after("7g7f", "3c3d"), "8h2b", "the bishop on 8h promotes on 2b: this library promotes every "
                                    "piece that ends in the three far ranks; the move is 8h2b+"),
    (Position.from_sfen("4k4/9/6B2/9/9/9/9/9/4K4 b - 1"), "3c4d+",
     "this library promotes a piece only when it ends in the three far ranks; the move is 3c4d"),
    (after("7g7f", "3c3d", "8h2b+"), "2b2a+", "the horse on 2b is not w's"),
    (after("7g7f", "3c3d", "8h2b+", "3a2b"), "B*2b", "2b is occupied"),
    (after("7g7f", "3c3d", "8h2b+", "3a2b"), "6i5h+", "the gold on 6i cannot promote"),
    (Position.from_sfen("4k4/9/9/9/9/9/4r4/4G4/4K4 b - 1"), "5h4h", "it leaves b's king in check"),
    (Position.from_sfen("4k4/9/9/9/9/9/9/9/4K4 b P 1"), "P*4a", "a pawn dropped on 4a could never move"),
    (Position.from_sfen("4k4/9/9/9/9/9/9/9/4K4 b N 1"), "N*5b", "a knight dropped on 5b could never move"),
    (Position.from_sfen("4k4/9/9/9/9/9/4P4/9/4K4 b P 1"), "P*5e", "b already has an unpromoted pawn on file 5"),
    (Position.from_sfen("3lkl3/9/4G4/9/9/9/9/9/4K4 b P 1"), "P*5b", "a pawn drop may not give checkmate"),
    (Position.from_sfen("4k4/9/9/9/9/9/9/4r4/4K4 b G 1"), "G*1a", "it leaves b's king in check"),
    (Position.from_sfen("4k4/9/9/9/9/9/9/9/4G4 b - 1"), "5i5h", "it leaves b's king in check"),  # none counts as attacked
    (Position.from_sfen("4k4/9/9/9/9/9/9/9/4G4 b - 1"), "5i5g", "the gold on 5i cannot move to 5g"),
    (after(), "7g7", 'invalid move "7g7": expected a board move like 7g7f or 8h2b+'),
    (after(), "7g7f7", "expected a board move"),
    (after(), "7g7f=", "expected a board move"),
    (after(), "0g7f", '"0g" is no square (files 1-9, ranks a-i)'),
    (after(), "7g7j", '"7j" is no square'),
    (after(), "7g7g", "the piece does not move"),
    (after(), "K*5e", "'K' is not one of the letters R B G S N L P that drops use"),
    (after(), "p*5e", "'p' is not one of the letters"),
    (after(), "P*5e+", "a drop is written like P*5e"),
    (after(), "", "expected a board move"),
]


@pytest.mark.parametrize("position, move, reason", REFUSED_MOVES)
def test_illegal_and_malformed_moves_are_refused_with_the_reason(position: Position, move, reason):
    with pytest.raises(ValueError, match=None) as refused:
        position.play(move)
    assert reason in str(refused.value)
    assert move not in position.legal_moves()


def test_playing_returns_a_new_position_and_leaves_the_old_one():
    start = Position.startpos()
    played = start.play("7g7f")
    assert start == Position.startpos() and played != start
    start.board[0] = 0
    start.hand[1] = 5
    assert start == Position.startpos()
    assert (played.side_to_move, played.move_number) == (2, 2)
    assert {start: 1, Position.startpos(): 2} == {start: 2}


def code_as_text(position: Position, code: int) -> str:
    """A move code of the table in USI text: the one legal move that it names."""
    if code > 0:
        origin, target = divmod(code // 100, 100)
        names = [move for move in position.legal_moves() if len(move) >= 4 and move[1] != "*"
                 and move[:4] == square_text(origin) + square_text(target)]
    else:
        target, kind = divmod(-code - 10000, 100)
        names = [move for move in position.legal_moves() if move == "PLNSGBR"[kind - 1] + "*" + square_text(target)]
    assert len(names) == 1
    return names[0]


def square_text(square: int) -> str:
    return str(9 - square % 9) + "abcdefghi"[square // 9]


def best_move_cases():
    for case in answer_cases():
        if case.entry_point == "get_best_move" and case.args[0] in (1, 2) and not case.null_arrays:
            yield case


@pytest.mark.parametrize("case", list(best_move_cases()), ids=str)
def test_best_move_names_the_tabled_move(case):
    player, move_number, depth = case.args
    position = Position(case.board, case.hand, player, move_number)
    if case.expected == 0:
        assert position.best_move(depth) is None
    else:
        assert position.best_move(depth) == code_as_text(position, case.expected)


def test_best_move_when_the_library_answers_minus_9900_is_the_first_legal_move():
    from shougi_ai import raw
    position = Position.from_sfen("9/9/9/2k6/9/9/7g1/2P3g2/8K b - 5")
    assert raw.get_best_move(position.board, position.hand, 1, 5, 3) == -9900
    assert position.best_move(3) == position.legal_moves()[0] == "7h7g"


def test_best_move_defaults():
    assert Position.startpos().best_move() == "2g2f"  # the opening move at move number 1
    assert after("7g7f").best_move() in after("7g7f").legal_moves()


CHECKS = [
    # (sfen, in check, checkmated)
    ("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", False, False),
    ("4k4/9/9/9/9/9/9/4r4/4K4 b - 1", True, False),
    ("4k4/4G4/4P4/9/9/9/9/9/4K4 w - 3", True, True),
    ("4k4/4G4/4P4/9/9/9/9/9/4K4 b - 3", False, False),
    ("9/9/9/9/9/9/9/9/4K4 w - 1", True, True),  # no king counts as attacked; no move then mates
]


@pytest.mark.parametrize("sfen, in_check, checkmated", CHECKS)
def test_check_and_checkmate(sfen, in_check, checkmated):
    position = Position.from_sfen(sfen)
    assert (position.in_check(), position.is_checkmate()) == (in_check, checkmated)


def test_refused_moves_have_the_cpp_host_s_reasons():
    """Move texts of every kind on random positions, against the C++ host,
    which reads them as a GUI sends them: there the player chooses whether
    to promote, here the library's rule decides. Apart from that choice the
    same texts are refused for the same reasons."""
    rng = random.Random(41)
    files, ranks = "123456789", "abcdefghi"
    for position in positions_to_compare()[::3]:
        texts = set(position.legal_moves())
        squares = [f + r for f in files for r in ranks]
        for _ in range(60):
            texts.add(rng.choice(squares) + rng.choice(squares) + rng.choice(("", "", "+")))
            texts.add(rng.choice("PLNSGBRKp") + "*" + rng.choice(squares))
            texts.add("".join(rng.choice("123456789abcdefghijP*+") for _ in range(rng.randrange(6))))
        texts = sorted(texts)
        for text, cpp_reason in zip(texts, ask_oracle_about_moves(position.sfen(), texts)):
            try:
                position.play(text)
                reason = None
            except ValueError as refused:
                reason = str(refused)
            if reason is None:
                assert cpp_reason is None, text
            elif cpp_reason is not None and "must promote" not in cpp_reason:
                assert reason == cpp_reason, text
            else:
                # Promotion, where the library's rule and a player's choice part.
                assert "the move is" in reason or "cannot promote" in reason, (text, reason, cpp_reason)
