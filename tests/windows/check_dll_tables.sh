#!/bin/sh
# Checks what a Windows host sees of the DLL without running it: a PE file
# for the machine named (i386: PE32 for 32-bit x86; x86-64: PE32+) that
# exports exactly the five entry points under their plain names (no leading
# underscore, no @N, no C++ mangling, nothing by ordinal alone) and imports
# nothing but KERNEL32.dll and msvcrt.dll.
#   check_dll_tables.sh OBJDUMP DLL i386|x86-64
set -eu

objdump="$1"
dll="$2"
machine="$3"
case "$machine" in
  i386) optional_header_magic=010b ;;
  x86-64) optional_header_magic=020b ;;
  *) echo "unknown machine '$machine'"; exit 2 ;;
esac
expected_exports="calc_can_drop check_king_safety check_win_status get_best_move get_legal_moves"
allowed_imports="KERNEL32.dll msvcrt.dll"

headers="$("$objdump" -p "$dll")"
problems=0
problem() {
  echo "FAILED: $*"
  problems=$((problems + 1))
}

echo "$headers" | grep -q "file format pei-${machine}\$" || problem "not a PE file for ${machine}"
echo "$headers" | grep -Eq "^Magic[[:space:]]+${optional_header_magic}" ||
  problem "optional header magic is not ${optional_header_magic}"

# The names of the export name table, one a line.
exports="$(echo "$headers" | awk '
  /^\[Ordinal\/Name Pointer\] Table/ { in_names = 1; next }
  in_names && /^[[:space:]]*$/ { exit }
  in_names { sub(/^[[:space:]]*\[[[:space:]]*[0-9]+\][[:space:]]*/, ""); print }')"
# Every entry of the export address table, named or not.
address_count_hex="$(echo "$headers" | awk '
  /^Number in:/ { in_counts = 1; next }
  in_counts && /Export Address Table/ { print $NF; exit }')"
address_count=""
if [ -n "$address_count_hex" ]; then address_count="$(printf '%d' "0x$address_count_hex")"; fi
imports="$(echo "$headers" | awk '/DLL Name:/ { print $3 }')"

echo "exports (${address_count:-none} in the address table):"
echo "$exports" | sed 's/^/  /'
echo "imports:"
echo "$imports" | sed 's/^/  /'

for name in $exports; do
  case " $expected_exports " in
    *" $name "*) ;;
    *) problem "unexpected export '$name'" ;;
  esac
  case "$name" in
    _* | *@* | '?'*) problem "decorated export name '$name'" ;;
  esac
done
for name in $expected_exports; do
  echo "$exports" | grep -qx "$name" || problem "missing export '$name'"
done
[ "$address_count" = 5 ] || problem "export address table holds ${address_count:-no} entries, not 5"

for library in $imports; do
  case " $allowed_imports " in
    *" $library "*) ;;
    *) problem "imports '$library', which is no Windows system DLL allowed here" ;;
  esac
done

if [ "$problems" -ne 0 ]; then
  echo "$problems problem(s) in the tables of $dll"
  exit 1
fi
echo "export and import tables of $dll are as a host expects"
