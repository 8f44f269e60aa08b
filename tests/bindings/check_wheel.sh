#!/bin/sh
# The wheel as a user gets it: built by scripts/build-wheel from the library
# of this tree, installed with pip into a fresh virtual environment, and used
# from there with the bundled library (SHOUGI_AI_LIBRARY unset).
#   check_wheel.sh PYTHON LIBRARY WORK_DIR
set -eu
python=$1 library=$2 work=$3
root=$(cd "$(dirname "$0")/../.." && pwd)

rm -rf "${work}"
"${root}/scripts/build-wheel" --library "${library}" --out-dir "${work}/dist"
wheel=$(ls "${work}"/dist/shougi_ai-*-py3-none-*.whl)
"${python}" -m venv "${work}/venv"
"${work}/venv/bin/python" -m pip install --no-index --quiet --disable-pip-version-check "${wheel}"

cd "${work}"
env -u SHOUGI_AI_LIBRARY -u PYTHONPATH "${work}/venv/bin/python" - "${wheel}" "${root}/python/shougi_ai" <<'PYTHON'
import sys
import sysconfig
import zipfile
from pathlib import Path

import shougi_ai

wheel_files = set(zipfile.ZipFile(sys.argv[1]).namelist())
package_files = {source.name for source in Path(sys.argv[2]).iterdir()
                 if source.suffix == ".py" or source.name == "py.typed"} | {"libshougi_ai.so"}
missing = {"shougi_ai/" + name for name in package_files} - wheel_files
assert not missing, f"the wheel lacks {sorted(missing)}"

installed = Path(sysconfig.get_paths()["platlib"]) / "shougi_ai" / "libshougi_ai.so"
assert shougi_ai.library_path() == str(installed), shougi_ai.library_path()
position = shougi_ai.Position.startpos().play("7g7f")
assert len(position.legal_moves()) == 30 and position.best_move(2) in position.legal_moves()
print(f"{Path(sys.argv[1]).name}: {len(wheel_files)} files, library loaded from {installed}")
PYTHON
