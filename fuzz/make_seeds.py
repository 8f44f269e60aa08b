#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora into fuzz/corpus/.

The binary seeds follow the byte layout of fuzz/fuzz_input.h: 81 board cells
as signed bytes (the piece code itself), 16 hand counts as signed bytes, then
the target's arguments. Board seeds are the benchmark positions of
bench/positions.txt plus a few small positions for checks, mates and drops;
the notation seeds are text. Run it again after changing the byte layout.
"""
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"

KINDS = {"P": 1, "L": 2, "N": 3, "S": 4, "G": 5, "B": 6, "R": 7, "K": 8}


def parse_sfen(text):
    """(board, hand, side) from an SFEN; side 1 is 'b'. Column 0 is file 9."""
    ranks, side, hands = text.split()[:3]
    board = []
    promoted = False
    for rank in ranks.split("/"):
        for char in rank:
            if char.isdigit():
                board += [0] * int(char)
            elif char == "+":
                promoted = True
            else:
                code = KINDS[char.upper()] + (10 if promoted else 0)
                board.append(code if char.isupper() else -code)
                promoted = False
    hand = [0] * 16
    count = ""
    for char in "" if hands == "-" else hands:
        if char.isdigit():
            count += char
            continue
        slot = KINDS[char.upper()] + (0 if char.isupper() else 8)
        hand[slot] += int(count or "1")
        count = ""
    assert len(board) == 81, text
    return board, hand, 1 if side == "b" else 2


def sparse(pieces, hand=None):
    board = [0] * 81
    for square, code in pieces:
        board[square] = code
    return board, hand or [0] * 16


def position_bytes(board, hand):
    return struct.pack("81b16b", *board, *hand)


def benchmark_positions():
    for line in (ROOT / "bench" / "positions.txt").read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            name, sfen = (part.strip() for part in line.split("|"))
            yield name, parse_sfen(sfen)


def pawn_for(side):
    hand = [0] * 16
    hand[(side - 1) * 8 + 1] = 1
    return hand


def small_positions():
    """Hand-made positions: a mate, a check, drops with full hands."""
    golds = [0] * 16
    golds[5] = golds[13] = 1
    full_hands = [0, 2, 1, 1, 1, 1, 1, 1, 0, 2, 1, 1, 1, 1, 1, 1]
    return {
        "mated-side-2": (*sparse([(4, -8), (13, 5), (22, 1), (3, -1), (5, -1), (76, 8)], golds), 2),
        "rook-check": (*sparse([(76, 8), (4, -7), (0, -8)], golds), 1),
        "kings-and-hands": (*sparse([(76, 8), (4, -8), (40, 1), (38, -1)], full_hands), 1),
        # Dropping the pawn on 9b would mate: the king's other squares are
        # its own knight and silver, the gold guards the pawn.
        "pawn-drop-mate-1": (*sparse([(0, -8), (1, -3), (10, -4), (18, 5), (80, 8)], pawn_for(1)), 1),
        "pawn-drop-mate-2": (*sparse([(80, 8), (79, 3), (70, 4), (62, -5), (0, -8)], pawn_for(2)), 2),
    }


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def entry_point_arguments(player, move_number, depth):
    # player, four probes of (from, to, kind), depth, move number; each byte
    # below 0xF0 is reduced into the argument's range by fuzz_input.h.
    probes = [61, 52, 1, 76, 67, 5, 40, 31, 1, 4, 13, 7]
    return bytes([player - 1, *probes, depth, move_number - 1])


def main():
    positions = {name: position for name, position in benchmark_positions()}
    positions.update(small_positions())
    for index, (name, (board, hand, side)) in enumerate(sorted(positions.items())):
        data = position_bytes(board, hand)
        write("fast_search", name, data + bytes([side - 1]))
        move_number = 1 if name == "start" else 2
        write("entry_points", name, data + entry_point_arguments(side, move_number, 1 + index % 2))
    # Cells outside the piece codes: -128 is followed by a 32-bit value.
    odd = bytearray(position_bytes(*parse_sfen("4k4/9/9/9/9/9/9/9/4K4 b - 1")[:2]))
    odd[40:41] = b"\x80" + struct.pack("<i", -2**31)
    odd[10:11] = bytes([9])
    write("entry_points", "odd-cells", bytes(odd) + entry_point_arguments(1, 2, 1))

    notation = {
        "start-sfen": "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
        "hands-sfen": "4k4/9/9/9/9/9/9/9/4K4 w 2P3pRb 40",
        "promoted-sfen": "l+R2k4/9/9/9/4+b4/9/9/9/4K4 b - 7",
        "startpos-moves": "position startpos moves 7g7f 3c3d 8h2b+ 3a2b B*4e",
        "sfen-command": "position sfen 4k4/9/9/9/9/9/9/9/4K4 b G 1 moves G*5b",
        "board-move": "7g7f",
        "promotion": "8h2b+",
        "drop": "P*5e",
        "move-in-position": "startpos\n7g7f",
        "drop-in-position": "sfen 4k4/9/9/9/9/9/9/9/4K4 b P 1\nP*5e",
        "go-clock": "go btime 60000 wtime 50000 byoyomi 1000 depth 6",
        "go-movetime": "go movetime 2147483647 binc 5",
    }
    for name, text in notation.items():
        write("notation", name, text.encode())


if __name__ == "__main__":
    main()
