"""Threads: ctypes lets go of the interpreter lock during a library call, so
searches run side by side while Python code goes on."""

from __future__ import annotations

import random
import threading
import time
from concurrent.futures import ThreadPoolExecutor

from shougi_ai import Position
from random_positions import random_game_positions

# Searches of a few tenths of a second each.
SEARCHES = [
    ("ln1gkgsn1/2rs3b1/1p1p1pppl/p1p1p3p/6P2/3B5/PP1PPP1PP/3S1G1RL/LN1GK1SN1 b p 21", 7),
    ("l3s1sn1/4gkgb1/3p1pppl/pBp1p3p/P5P2/4P4/3P+nP1PP/3S1G1RL/LN1GK1SN1 b R3p 41", 6),
]


def test_searches_run_side_by_side_while_python_goes_on():
    positions = [(Position.from_sfen(sfen), depth) for sfen, depth in SEARCHES]
    alone = [position.best_move(depth) for position, depth in positions]

    inside = [False] * len(positions)
    together = [None] * len(positions)

    def search(index: int) -> None:
        position, depth = positions[index]
        inside[index] = True
        together[index] = position.best_move(depth)
        inside[index] = False

    threads = [threading.Thread(target=search, args=(index,)) for index in range(len(positions))]
    for thread in threads:
        thread.start()
    # Were the lock held through a call, this loop could not run while a
    # search is inside the library, and two searches could never be inside
    # at once.
    seen_inside = seen_both_inside = 0
    while any(thread.is_alive() for thread in threads):
        seen_inside += any(inside)
        seen_both_inside += all(inside)
        time.sleep(0.001)
    for thread in threads:
        thread.join()

    assert together == alone
    assert seen_inside >= 20, seen_inside
    assert seen_both_inside >= 5, seen_both_inside


def test_threads_get_the_answers_of_one_thread():
    positions = random_game_positions(random.Random(5), games=8, longest=80)

    def answers(position: Position):
        moves = position.legal_moves()
        return moves, [position.play(move).sfen() for move in moves], position.best_move(2)

    alone = [answers(position) for position in positions]
    with ThreadPoolExecutor(max_workers=4) as pool:
        assert list(pool.map(answers, positions)) == alone
