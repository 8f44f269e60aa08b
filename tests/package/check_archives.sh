#!/bin/sh
# Unpacks the release archives scripts/package wrote and checks them as a
# user meets them: every file present and nothing else; in the Windows zips
# the DLL's machine and export/import tables, the .def, and both import
# libraries for the DLL's machine; the Linux tarball and the .deb each
# serving a host built through find_package and pkg-config; the npm package
# with its version and a module that imports nothing; the page's zip holding
# that package as it ships.
#   check_archives.sh DIST_DIR VERSION
set -eu

here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
dist="$(cd "$1" && pwd)"
version="$2"

# The tools this check runs, each with the Debian package that brings it.
# Missing ones are installed when we may (root with apt), else named.
needed_tools="unzip:unzip tar:tar dpkg-deb:dpkg readelf:binutils ldd:libc-bin cc:gcc make:make
  cmake:cmake pkg-config:pkg-config llvm-nm:llvm llvm-readobj:llvm
  i686-w64-mingw32-objdump:binutils-mingw-w64-i686 x86_64-w64-mingw32-objdump:binutils-mingw-w64-x86-64
  wasm-objdump:wabt"
missing_packages=""
for pair in $needed_tools; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing_packages="$missing_packages ${pair#*:}"
done
if [ -n "$missing_packages" ]; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    # shellcheck disable=SC2086 # one package a word
    bash -c '. "$1"; shift; install_missing_packages "$@"' _ \
      "$source_dir/scripts/lib/install-missing-packages.sh" $missing_packages
  else
    echo "check_archives.sh needs these Debian packages:$missing_packages" >&2
    exit 2
  fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
problem() {
  echo "FAILED: $*"
  failed=1
}

# same_files NAME EXPECTED_FILE ACTUAL_FILE: both sorted lists of paths.
same_files() {
  if ! diff -u "$2" "$3" >"$work/diff"; then
    problem "$1 does not hold the expected files:"
    cat "$work/diff"
  fi
}

entry_points="calc_can_drop check_king_safety check_win_status get_best_move get_legal_moves"

# check_windows_zip BITS MACHINE TRIPLE SYMBOL_PREFIX
check_windows_zip() {
  local_name="shougi_ai-${version}-win$1"
  zip="$dist/${local_name}.zip"
  echo "== ${local_name}.zip"
  [ -f "$zip" ] || { problem "no $zip"; return; }
  {
    printf '%s\n' README.txt libshougi_ai.dll.a shougi_ai.def shougi_ai.dll shougi_ai.h shougi_ai.lib
    [ -f "$source_dir/bindings/csharp/ShougiAi.cs" ] && echo ShougiAi.cs
  } | sed "s|^|${local_name}/|" | LC_ALL=C sort >"$work/expected"
  unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort >"$work/actual"
  same_files "${local_name}.zip" "$work/expected" "$work/actual"

  unzip -q -o "$zip" -d "$work"
  files="$work/${local_name}"
  sh "$source_dir/tests/windows/check_dll_tables.sh" "$3-objdump" "$files/shougi_ai.dll" "$2" ||
    problem "the tables of the win$1 DLL"
  cmp -s "$files/shougi_ai.h" "$source_dir/include/shougi_ai.h" || problem "win$1 header differs"
  [ -s "$files/README.txt" ] || problem "win$1 README.txt is empty"

  def_names="$(awk 'exports { print $1 } /^EXPORTS/ { exports = 1 }' "$files/shougi_ai.def" | sort | tr '\n' ' ')"
  [ "$def_names" = "$entry_points " ] || problem "win$1 .def exports '$def_names'"

  # Both import libraries: for the DLL's machine, one import per entry point
  # under the name a host's compiler gives a cdecl function ($4: a leading
  # underscore on 32-bit x86).
  "$3-objdump" -f "$files/libshougi_ai.dll.a" | grep -q "file format pe-$2" ||
    problem "libshougi_ai.dll.a is not for $2"
  [ "$(llvm-readobj "$files/shougi_ai.lib" | sed -n 's/^Arch: //p' | sort -u)" = \
    "$([ "$2" = i386 ] && echo i386 || echo x86_64)" ] || problem "shougi_ai.lib is not for $2"
  for name in $entry_points; do
    for library in libshougi_ai.dll.a shougi_ai.lib; do
      llvm-nm "$files/$library" 2>/dev/null | grep -Eq " [TI] __imp_$4$name\$" ||
        problem "$library does not import $name as __imp_$4$name"
    done
  done
  if [ -f "$source_dir/bindings/csharp/ShougiAi.cs" ]; then
    cmp -s "$files/ShougiAi.cs" "$source_dir/bindings/csharp/ShougiAi.cs" ||
      problem "win$1 ShougiAi.cs differs from bindings/csharp/ShougiAi.cs"
  fi
}

check_windows_zip 32 i386 i686-w64-mingw32 _
check_windows_zip 64 x86-64 x86_64-w64-mingw32 ""

# The files `cmake --install` puts under a prefix on Linux.
installed_files() {
  printf '%s\n' bin/shougi-ai include/shougi_ai.h \
    lib/cmake/shougi_ai/shougi_ai-config-version.cmake lib/cmake/shougi_ai/shougi_ai-config.cmake \
    lib/cmake/shougi_ai/shougi_ai-targets-release.cmake lib/cmake/shougi_ai/shougi_ai-targets.cmake \
    lib/libshougi_ai.a lib/libshougi_ai.so lib/libshougi_ai.so.0 "lib/libshougi_ai.so.${version}" \
    lib/pkgconfig/shougi_ai.pc share/doc/shougi_ai/README.md share/doc/shougi_ai/cli.md |
    sed "s|^|$1|" | LC_ALL=C sort
}

tarball="shougi_ai-${version}-linux-x86_64"
echo "== ${tarball}.tar.gz"
installed_files "${tarball}/" >"$work/expected"
tar tzf "$dist/${tarball}.tar.gz" | grep -v '/$' | LC_ALL=C sort >"$work/actual"
same_files "${tarball}.tar.gz" "$work/expected" "$work/actual"
tar xzf "$dist/${tarball}.tar.gz" -C "$work"
sh "$source_dir/tests/install/check_installed_library.sh" "$work/${tarball}" "$version" \
  "$work/tarball-hosts" || problem "hosts of the unpacked tarball"

deb="$dist/shougi-ai_${version}_amd64.deb"
echo "== $(basename "$deb")"
installed_files ./usr/ >"$work/expected"
dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | LC_ALL=C sort >"$work/actual"
same_files "$(basename "$deb")" "$work/expected" "$work/actual"
[ "$(dpkg-deb -f "$deb" Package Version | tr '\n' ' ')" = "Package: shougi-ai Version: ${version} " ] ||
  problem "the .deb's control fields: $(dpkg-deb -f "$deb" Package Version)"
dpkg-deb -x "$deb" "$work/deb-root"
sh "$source_dir/tests/install/check_installed_library.sh" "$work/deb-root/usr" "$version" \
  "$work/deb-hosts" || problem "hosts of the unpacked .deb"

# The wheel itself is installed and used by CTest's python_wheel_test; here
# only that scripts/package put it beside the others with the library inside.
wheel="$dist/shougi_ai-${version}-py3-none-linux_x86_64.whl"
echo "== $(basename "$wheel")"
if [ -f "$wheel" ]; then
  unzip -Z1 "$wheel" | grep -qx 'shougi_ai/libshougi_ai.so' || problem "the wheel bundles no library"
else
  problem "no $wheel"
fi

# The npm package: what npm pack ships of js/, at the library's version,
# with a module that imports nothing.
npm_tarball="$dist/shougi-ai-${version}.tgz"
echo "== $(basename "$npm_tarball")"
npm_files() {
  {
    printf '%s\n' README.md index.d.ts package.json shougi_ai.wasm
    (cd "$source_dir/js" && ls src/*.js)
  } | sed "s|^|$1|" | LC_ALL=C sort
}
if [ -f "$npm_tarball" ]; then
  npm_files package/ >"$work/expected"
  tar tzf "$npm_tarball" | grep -v '/$' | LC_ALL=C sort >"$work/actual"
  same_files "$(basename "$npm_tarball")" "$work/expected" "$work/actual"
  mkdir "$work/npm"
  tar xzf "$npm_tarball" -C "$work/npm"
  grep -q "^  \"version\": \"${version}\"," "$work/npm/package/package.json" ||
    problem "the npm package's package.json is not at version ${version}"
  if wasm-objdump -h "$work/npm/package/shougi_ai.wasm" | grep -q '^ *Import '; then
    problem "the npm package's shougi_ai.wasm imports something"
  fi
else
  problem "no $npm_tarball"
fi

# The page as files to serve, when the source tree has it: the package
# beside it in shougi-ai/ exactly as npm ships it.
if [ -f "$source_dir/web/build.mjs" ]; then
  web_name="shougi_ai-${version}-web"
  echo "== ${web_name}.zip"
  if [ -f "$dist/${web_name}.zip" ]; then
    unzip -Z1 "$dist/${web_name}.zip" | grep -v '/$' | LC_ALL=C sort >"$work/web-files"
    grep -v "^${web_name}/" "$work/web-files" >"$work/outside" &&
      problem "${web_name}.zip has files outside ${web_name}/: $(tr '\n' ' ' <"$work/outside")"
    grep -qx "${web_name}/index.html" "$work/web-files" || problem "${web_name}.zip has no index.html"
    npm_files "${web_name}/shougi-ai/" >"$work/expected"
    grep "^${web_name}/shougi-ai/" "$work/web-files" >"$work/actual" || true
    same_files "the package in ${web_name}.zip" "$work/expected" "$work/actual"
    unzip -q -o "$dist/${web_name}.zip" -d "$work"
    if [ -f "$work/npm/package/shougi_ai.wasm" ]; then
      cmp -s "$work/${web_name}/shougi-ai/shougi_ai.wasm" "$work/npm/package/shougi_ai.wasm" ||
        problem "the page's shougi_ai.wasm differs from the npm package's"
    fi
  else
    problem "no $dist/${web_name}.zip"
  fi
fi

[ "$failed" -eq 0 ] || exit 1
echo "every release archive in $dist holds what it should"
