"""Finding and loading the shared library, and declaring its five entry points.

The library is looked for, in this order:
  1. the path in the environment variable SHOUGI_AI_LIBRARY, when it is set
     (then nothing else is tried: a path the user named that does not load is
     an error to report, not a reason to pick some other copy);
  2. a copy bundled beside this package (what the wheel ships);
  3. the system's library search path (libshougi_ai.so.0, then whatever
     ctypes.util.find_library finds, then the unversioned name).
"""

from __future__ import annotations

import ctypes
import ctypes.util
import os
import sys
import threading
from pathlib import Path
from typing import List, Optional, Tuple

ENVIRONMENT_VARIABLE = "SHOUGI_AI_LIBRARY"

if sys.platform == "win32":
    _FILE_NAMES: Tuple[str, ...] = ("shougi_ai.dll",)
elif sys.platform == "darwin":
    _FILE_NAMES = ("libshougi_ai.dylib", "libshougi_ai.0.dylib")
else:
    _FILE_NAMES = ("libshougi_ai.so", "libshougi_ai.so.0")

_SYSTEM_NAMES: Tuple[str, ...] = ("libshougi_ai.so.0",) if sys.platform.startswith("linux") else ()


class LibraryNotFoundError(OSError):
    """No copy of the shared library could be loaded; the message lists each try."""


_Int32Array = ctypes.POINTER(ctypes.c_int32)
_i32 = ctypes.c_int32

# Argument types of each entry point, in the C declarations' order.
_SIGNATURES = {
    "get_best_move": (_Int32Array, _Int32Array, _i32, _i32, _i32),
    "get_legal_moves": (_Int32Array, _i32, _i32, _i32),
    "check_king_safety": (_Int32Array, _i32),
    "calc_can_drop": (_Int32Array, _i32, _i32, _i32),
    "check_win_status": (_Int32Array, _i32, _Int32Array),
}


class EntryPoints:
    """The five functions of one loaded library, with their C types declared."""

    def __init__(self, library: ctypes.CDLL, path: str) -> None:
        self.path = path
        for name, argument_types in _SIGNATURES.items():
            function = getattr(library, name)
            function.argtypes = argument_types
            function.restype = ctypes.c_int32
            setattr(self, name, function)

    get_best_move: ctypes._CFuncPtr  # type: ignore[name-defined]
    get_legal_moves: ctypes._CFuncPtr  # type: ignore[name-defined]
    check_king_safety: ctypes._CFuncPtr  # type: ignore[name-defined]
    calc_can_drop: ctypes._CFuncPtr  # type: ignore[name-defined]
    check_win_status: ctypes._CFuncPtr  # type: ignore[name-defined]


def _candidates() -> List[Tuple[str, str]]:
    """(what to hand to the loader, where it came from), in the order to try."""
    named = os.environ.get(ENVIRONMENT_VARIABLE)
    if named:
        return [(named, ENVIRONMENT_VARIABLE)]
    package_folder = Path(__file__).resolve().parent
    found = [(str(package_folder / name), "bundled with the package") for name in _FILE_NAMES]
    system_name = ctypes.util.find_library("shougi_ai")
    for name in _SYSTEM_NAMES + ((system_name,) if system_name else ()) + _FILE_NAMES:
        if all(name != path for path, _ in found):
            found.append((name, "system library path"))
    return found


def _load() -> EntryPoints:
    failures = []
    for path, origin in _candidates():
        if origin == "bundled with the package" and not os.path.exists(path):
            failures.append(f"  {path} ({origin}): no such file")
            continue
        try:
            return EntryPoints(ctypes.CDLL(path), path)
        except (OSError, AttributeError) as error:
            failures.append(f"  {path} ({origin}): {error}")
    raise LibraryNotFoundError(
        "cannot load the shougi_ai library; tried:\n" + "\n".join(failures) +
        f"\nSet {ENVIRONMENT_VARIABLE} to the path of libshougi_ai.so (shougi_ai.dll on Windows)."
    )


_loaded: Optional[EntryPoints] = None
_loading = threading.Lock()


def entry_points() -> EntryPoints:
    """The library's entry points, loaded on first use."""
    global _loaded
    if _loaded is None:
        with _loading:
            if _loaded is None:
                _loaded = _load()
    return _loaded


def library_path() -> str:
    """The path (or name) the library was loaded from; loads it if need be."""
    return entry_points().path
