#!/usr/bin/env bash
# aniframe --xcursor IN OUT on a console without a display: it writes OUT,
# replaces an older one, and refuses bad input with a message and status 1,
# leaving OUT as it was.
# Usage: xcursor_command_test.sh PROGRAM FIXTURES
set -uo pipefail
program=$1
fixtures=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs the program with no display at all; sets $status and $output.
run() {
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" "$@" 2>&1)
  status=$?
}

is_xcursor() {
  [ "$(head -c 4 "$1" 2>/dev/null)" = "Xcur" ]
}

# Cursors and icons convert, Cyrillic names too, and an older output is replaced.
cp "$fixtures/cur32-4bit.cur" "$scratch/курсор.cur"
for input in "$fixtures/ico-16-48-32.ico" "$fixtures/ico256-png.ico" "$scratch/курсор.cur"; do
  echo "older output" >"$scratch/указатель"
  run --xcursor "$input" "$scratch/указатель"
  if [ "$status" -ne 0 ] || [ -n "$output" ] || ! is_xcursor "$scratch/указатель"; then
    fail "--xcursor $input: status $status, output '$output'"
  fi
done
# --sizes, apart or joined, before or after the files: exactly those sizes.
for args in "--sizes 32,64 $fixtures/cur48-32bit.cur $scratch/указатель" \
  "$fixtures/cur48-32bit.cur $scratch/указатель --sizes=64,32"; do
  read -r -a argv <<<"$args"
  run --xcursor "${argv[@]}"
  sizes=$(od -An -tu4 -j 12 -N 4 "$scratch/указатель" | tr -d ' ')
  if [ "$status" -ne 0 ] || [ -n "$output" ] || [ "$sizes" != 2 ]; then
    fail "--xcursor $args: status $status, $sizes images, output '$output'"
  fi
done
leftovers=$(ls -A "$scratch" | grep -v -x -e 'курсор.cur' -e 'указатель')
[ -z "$leftovers" ] || fail "files left behind: $leftovers"

# Each row: expected text on stderr | arguments. The output must stay as it was.
echo "not an icon" >"$scratch/words.ico"
cases=(
  "aniframe: cannot read '$scratch/missing.ani': No such file or directory|--xcursor $scratch/missing.ani $scratch/out"
  "aniframe: cannot read '$scratch/words.ico': not an animated cursor, cursor or icon file|--xcursor $scratch/words.ico $scratch/out"
  "aniframe: cannot read '$scratch': Is a directory|--xcursor $scratch $scratch/out"
  "aniframe: cannot write '$scratch/no/out': No such file or directory|--xcursor $fixtures/cur32-4bit.cur $scratch/no/out"
  "aniframe: --xcursor takes two files: aniframe --xcursor IN OUT [--sizes LIST]|--xcursor $scratch/words.ico"
  "aniframe: --sizes 7,32: size 7 is not from 8 to 256|--xcursor $fixtures/cur32-4bit.cur $scratch/out --sizes 7,32"
  "aniframe: --sizes 32,,64: a size is missing in '32,,64'|--xcursor --sizes 32,,64 $fixtures/cur32-4bit.cur $scratch/out"
  "aniframe: --sizes big: 'big' is not a whole number of pixels|--xcursor --sizes=big $fixtures/cur32-4bit.cur $scratch/out"
  "aniframe: --sizes takes a list of sizes, such as --sizes 32,64|--xcursor $fixtures/cur32-4bit.cur $scratch/out --sizes"
  "aniframe: --sizes is given twice|--xcursor --sizes 32 $fixtures/cur32-4bit.cur $scratch/out --sizes 64"
  "aniframe: --xcursor must be the first argument|in --xcursor a b"
)
for row in "${cases[@]}"; do
  IFS='|' read -r want_text args <<<"$row"
  read -r -a argv <<<"$args"
  echo "older output" >"$scratch/out"
  run "${argv[@]}"
  if [ "$status" -ne 1 ] || [[ "$output" != *"$want_text"* ]]; then
    fail "aniframe $args: status $status, want 1 with '$want_text'; output: $output"
  fi
  [ "$(cat "$scratch/out")" = "older output" ] || fail "aniframe $args changed the older output"
done

exit $((failures > 0))
