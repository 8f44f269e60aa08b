"""What the tests compare against, handed in by CTest (python_package_test):
SHOUGI_AI_ANSWER_TABLE, the shared answer table as text, and
SHOUGI_AI_POSITION_ORACLE, a program of the C++ tree that reads SFEN and
prints what the project's reader, writer and move generator make of it."""

from __future__ import annotations

import os
import subprocess
import sys
from pathlib import Path
from typing import Dict, List, NamedTuple, Optional, Sequence

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))


def required_environment(name: str) -> str:
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set: run these tests through ctest -R python_package_test")
    return value


class AnswerCase(NamedTuple):
    entry_point: str
    args: List[int]
    null_arrays: int
    expected: int
    board: List[int]
    hand: List[int]
    position_name: str

    def __str__(self) -> str:
        return f"{self.entry_point}({self.position_name}, {self.args})"


NULL_BOARD, NULL_HAND = 1, 2


def answer_cases() -> List[AnswerCase]:
    cases = []
    for line in Path(required_environment("SHOUGI_AI_ANSWER_TABLE")).read_text().splitlines():
        fields = line.split(" ")
        numbers = [int(field) for field in fields[1:103]]
        cases.append(AnswerCase(fields[0], numbers[:3], numbers[3], numbers[4], numbers[5:86],
                                numbers[86:102], " ".join(fields[103:])))
    return cases


class OracleAnswer(NamedTuple):
    error: Optional[str]
    sfen: str = ""
    board: Sequence[int] = ()
    hand: Sequence[int] = ()
    moves: Sequence[str] = ()
    after: Sequence[str] = ()


def _oracle_blocks(lines: Sequence[str]) -> List[Dict[str, List[str]]]:
    """The oracle's answer to each input line, as label -> rest of line."""
    output = subprocess.run([required_environment("SHOUGI_AI_POSITION_ORACLE")],
                            input="".join(line + "\n" for line in lines), capture_output=True,
                            text=True, check=True).stdout
    blocks: List[Dict[str, List[str]]] = []
    block: Dict[str, List[str]] = {}
    for line in output.splitlines():
        label, _, rest = line.partition(" ")
        if label == "end":
            blocks.append(block)
            block = {}
        else:
            block.setdefault(label, []).append(rest)
    assert len(blocks) == len(lines)
    return blocks


def ask_oracle(sfens: Sequence[str]) -> List[OracleAnswer]:
    """What the C++ reader, writer and generator make of each text."""
    answers = []
    for block in _oracle_blocks(sfens):
        if "error" in block:
            answers.append(OracleAnswer(block["error"][0]))
        else:
            answers.append(OracleAnswer(
                None, block["sfen"][0], [int(cell) for cell in block["board"][0].split()],
                [int(count) for count in block["hand"][0].split()],
                block["moves"][0].split(), block.get("after", [])))
    return answers


def ask_oracle_about_moves(sfen: str, moves: Sequence[str]) -> List[Optional[str]]:
    """None for each move text that the C++ host accepts as a GUI's move in
    the position, else its reason."""
    return [block["refused"][0] if "refused" in block else None
            for block in _oracle_blocks([f"{sfen} | {move}" for move in moves])]


@pytest.fixture(scope="session")
def oracle():
    return ask_oracle
