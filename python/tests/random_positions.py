"""Random positions for the comparisons with the C++ tree: positions of
random games (captures fill the hands, pieces promote) and random placements
of pieces (checks, pieces about to promote, full hands)."""

from __future__ import annotations

import random
from typing import List

from shougi_ai import Position
from shougi_ai.pieces import (BOARD_CELLS, HAND_SLOTS, KING, PROMOTION_OFFSET, SIDE_1, SIDE_2,
                              can_promote, could_never_move_from, hand_slot, piece_for)

# How many pieces of each kind 1..7 the set holds.
_SET = {1: 18, 2: 4, 3: 4, 4: 4, 5: 4, 6: 2, 7: 2}


def random_game_positions(rng: random.Random, games: int, longest: int) -> List[Position]:
    """Every tenth position of `games` random games of up to `longest` plies."""
    found = []
    for _ in range(games):
        position = Position.startpos()
        for ply in range(rng.randrange(longest + 1)):
            moves = position.legal_moves()
            if not moves:
                break
            position = position.play(rng.choice(moves))
            if ply % 10 == 9:
                found.append(position)
        found.append(position)
    return found


def random_placement(rng: random.Random) -> Position:
    board = [0] * BOARD_CELLS
    hand = [0] * HAND_SLOTS
    empty = list(range(BOARD_CELLS))
    rng.shuffle(empty)
    for side in (SIDE_1, SIDE_2):
        if rng.random() < 0.95:
            board[empty.pop()] = piece_for(KING, side)
    for kind, count in _SET.items():
        for _ in range(rng.randrange(count + 1)):
            side = rng.choice((SIDE_1, SIDE_2))
            if rng.random() < 0.3:
                hand[hand_slot(side, kind)] += 1
                continue
            square = empty.pop()
            promoted = can_promote(kind) and rng.random() < 0.3
            if not promoted and could_never_move_from(kind, square, side):
                promoted = True
            board[square] = piece_for(kind + PROMOTION_OFFSET if promoted else kind, side)
    return Position(board, hand, rng.choice((SIDE_1, SIDE_2)), rng.randrange(1, 300))
