"""Where the package finds the library, and what it says when it finds none.
Each case runs a fresh interpreter on a copy of the package."""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import shougi_ai
from conftest import required_environment

PACKAGE = Path(shougi_ai.__file__).resolve().parent
REPORT = ("import shougi_ai\n"
          "print(shougi_ai.library_path())\n"
          "print(shougi_ai.Position.startpos().play('7g7f').legal_moves()[0])\n")


@pytest.fixture
def package_copy(tmp_path: Path) -> Path:
    """A copy of the package in tmp_path/site, without a bundled library."""
    shutil.copytree(PACKAGE, tmp_path / "site" / "shougi_ai",
                    ignore=shutil.ignore_patterns("__pycache__"))
    return tmp_path / "site"


def run_python(site: Path, **environment: str) -> subprocess.CompletedProcess:
    env = {key: value for key, value in os.environ.items()
           if key not in ("SHOUGI_AI_LIBRARY", "LD_LIBRARY_PATH")}
    env.update(PYTHONPATH=str(site), **environment)
    return subprocess.run([sys.executable, "-B", "-c", REPORT], env=env, capture_output=True,
                          text=True)


def test_the_environment_variable_comes_first(package_copy: Path, tmp_path: Path):
    library = required_environment("SHOUGI_AI_LIBRARY")
    shutil.copy(library, package_copy / "shougi_ai" / "libshougi_ai.so")
    run = run_python(package_copy, SHOUGI_AI_LIBRARY=library)
    assert run.stdout.split() == [library, "9a9b"], run.stderr

    # A path the user named that does not load is reported, not replaced by the bundled copy.
    missing = str(tmp_path / "nowhere" / "libshougi_ai.so")
    run = run_python(package_copy, SHOUGI_AI_LIBRARY=missing)
    assert run.returncode != 0
    assert "LibraryNotFoundError" in run.stderr
    assert f"{missing} (SHOUGI_AI_LIBRARY)" in run.stderr


def test_a_library_bundled_beside_the_package_is_found(package_copy: Path):
    bundled = package_copy / "shougi_ai" / "libshougi_ai.so"
    shutil.copy(required_environment("SHOUGI_AI_LIBRARY"), bundled)
    run = run_python(package_copy)
    assert run.stdout.split() == [str(bundled), "9a9b"], run.stderr


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="the versioned name is Linux's")
def test_the_versioned_library_on_the_system_path_is_found(package_copy: Path, tmp_path: Path):
    system_folder = tmp_path / "lib"
    system_folder.mkdir()
    shutil.copy(required_environment("SHOUGI_AI_LIBRARY"), system_folder / "libshougi_ai.so.0")
    run = run_python(package_copy, LD_LIBRARY_PATH=str(system_folder))
    assert run.stdout.split() == ["libshougi_ai.so.0", "9a9b"], run.stderr


def test_no_library_anywhere_is_an_error_that_lists_every_try(package_copy: Path):
    run = run_python(package_copy)
    assert run.returncode != 0
    message = run.stderr
    assert "shougi_ai._library.LibraryNotFoundError: cannot load the shougi_ai library; tried:" in message
    assert f"{package_copy / 'shougi_ai' / 'libshougi_ai.so'} (bundled with the package): no such file" in message
    assert "libshougi_ai.so.0 (system library path)" in message
    assert "Set SHOUGI_AI_LIBRARY" in message


def test_the_package_version_is_the_library_s():
    assert shougi_ai.__version__ == required_environment("SHOUGI_AI_VERSION")
