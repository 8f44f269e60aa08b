"""shougi_ai: the shogi rules and move choice of the shougi_ai C library,
from Python through ctypes.

    >>> from shougi_ai import Position
    >>> position = Position.startpos().play("7g7f")
    >>> position.legal_moves()[:3]
    ['9a9b', '7a7b', '7a6b']

`shougi_ai.raw` has the five C entry points with their own names and
argument order. The library is found through the environment variable
SHOUGI_AI_LIBRARY (a path), else beside this package (the wheel bundles it),
else on the system's library path.
"""

from ._library import ENVIRONMENT_VARIABLE, LibraryNotFoundError, library_path
from .position import NO_MOVE_BEAT_BOUND, Position
from .raw import (calc_can_drop, check_king_safety, check_win_status, get_best_move,
                  get_legal_moves)
from .sfen import START_SFEN

__version__ = "0.1.0"

__all__ = [
    "ENVIRONMENT_VARIABLE", "LibraryNotFoundError", "NO_MOVE_BEAT_BOUND", "Position",
    "START_SFEN", "calc_can_drop", "check_king_safety", "check_win_status", "get_best_move",
    "get_legal_moves", "library_path",
]
