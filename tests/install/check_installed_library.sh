#!/bin/sh
# Checks an installed copy of the library the way a host meets it: the SONAME
# and its links, then a host built against PREFIX through find_package
# (shared and static) and through pkg-config with a plain cc command, each
# run over the shared answer table. With --install, PREFIX is first emptied
# and filled by `cmake --install BUILD_DIR`.
#   check_installed_library.sh [--install BUILD_DIR] PREFIX VERSION [WORK_DIR]
set -eu

here="$(cd "$(dirname "$0")" && pwd)"
if [ "$1" = --install ]; then
  rm -rf "$3"
  cmake --install "$2" --prefix "$3" >/dev/null
  shift 2
fi
prefix="$(cd "$1" && pwd)"
version="$2"
work="${3:-$(mktemp -d)}"
rm -rf "$work/cmake-consumer"
major="${version%%.*}"
failed=0
problem() {
  echo "FAILED: $*"
  failed=1
}

libdir="$(dirname "$(find "$prefix" -name "libshougi_ai.so.${version}" | head -n 1)")"
[ -f "$libdir/libshougi_ai.so.${version}" ] || { echo "FAILED: no libshougi_ai.so.${version} under $prefix"; exit 1; }
soname="$(readelf -d "$libdir/libshougi_ai.so.${version}" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')"
[ "$soname" = "libshougi_ai.so.${major}" ] || problem "SONAME is '$soname', not libshougi_ai.so.${major}"
[ "$(readlink "$libdir/libshougi_ai.so.${major}")" = "libshougi_ai.so.${version}" ] ||
  problem "libshougi_ai.so.${major} does not point at libshougi_ai.so.${version}"
[ "$(readlink "$libdir/libshougi_ai.so")" = "libshougi_ai.so.${major}" ] ||
  problem "libshougi_ai.so does not point at libshougi_ai.so.${major}"
[ -x "$prefix/bin/shougi-ai" ] || problem "no program $prefix/bin/shougi-ai"

echo "== find_package(shougi_ai) against $prefix"
cmake -S "$here/consumer" -B "$work/cmake-consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DEXPECTED_VERSION="$version" >/dev/null
cmake --build "$work/cmake-consumer" >/dev/null
"$work/cmake-consumer/host_shared" || problem "host linked to shougi_ai::shougi_ai"
"$work/cmake-consumer/host_static" || problem "host linked to shougi_ai::shougi_ai_static"
ldd "$work/cmake-consumer/host_shared" | grep -q "libshougi_ai.so.${major} => $libdir/" ||
  problem "host_shared does not load the installed libshougi_ai.so.${major}"
if ldd "$work/cmake-consumer/host_static" | grep -q libshougi_ai; then
  problem "host_static loads libshougi_ai at run time"
fi

echo "== pkg-config shougi_ai, cc"
pc_dir="$(dirname "$(find "$prefix" -name shougi_ai.pc | head -n 1)")"
flags="$(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs shougi_ai)"
[ "$(PKG_CONFIG_PATH="$pc_dir" pkg-config --modversion shougi_ai)" = "$version" ] ||
  problem "pkg-config gives another version than $version"
# shellcheck disable=SC2086 # the flags are separate words
cc -std=c99 -o "$work/host_pkg_config" "$here/../exports/header_in_c.c" \
  "$here/../exports/answer_table.c" $flags -Wl,-rpath,"$libdir"
"$work/host_pkg_config" || problem "host built with pkg-config's flags"

[ "$failed" -eq 0 ] || exit 1
echo "the library installed under $prefix serves hosts through CMake and pkg-config"
