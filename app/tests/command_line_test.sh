#!/usr/bin/env bash
# The program's command line: --help and --version answer without a display,
# mistakes are refused with status 1, Qt's own options still pass through, and
# an animation named on it is opened.
# Usage: command_line_test.sh PROGRAM VERSION FIXTURES
set -uo pipefail
program=$1
version=$2
fixtures=$3
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# display: "none" runs with no display at all, "offscreen" with Qt's offscreen platform.
# Each row: display | expected status | text the output must contain | arguments
cases=(
  "none|0|-v, --version|--help"
  "none|0|-h, --help|-h"
  "none|0|aniframe $version|--version"
  "none|0|aniframe $version|-v"
  "none|0|aniframe $version|-platform offscreen --version"
  "none|0|aniframe $version|--platform offscreen -style=fusion -reverse --version"
  "none|0|aniframe $version|-display :99 -qwindowtitle T -stylesheet x.qss -v"
  "offscreen|1|Unknown option 'bogus'|--bogus"
  "offscreen|1|Unknown option 'bogus'|-style fusion --bogus"
  # Mistakes are refused before a display is opened, so a console needs none.
  "none|1|Unknown option 'bogus'|--bogus"
  "none|1|Unknown option 'bogus'|-platform xcb --bogus"
  "none|1|Unknown option 'bogus'|--bogus -style fusion"
  "none|1|Unknown option 'x'|-x"
  "none|1|one animation at a time: aniframe FILE|a.ani b.ANI"
  "none|1|one animation at a time: aniframe FILE|a.ani b.cur"
  "none|1|one animation at a time: aniframe FILE|a.ani -- --help"
  "none|0|[FILE]|--help"
  "none|0|--sizes 32,64|--help"
  "none|1|--sizes goes with --xcursor|--sizes 32,64"
  # A value of Qt's own option is not taken for an argument of ours.
  "none|0|aniframe $version|-qwindowtitle picture.ico --version"
)

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for row in "${cases[@]}"; do
  IFS='|' read -r display want_status want_text args <<<"$row"
  read -r -a argv <<<"$args"
  env_args=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
  [ "$display" = offscreen ] && env_args+=(QT_QPA_PLATFORM=offscreen)
  # A mistake must not open the window either: the timeout ends one that does.
  output=$(env "${env_args[@]}" timeout 10 "$program" "${argv[@]}" 2>&1)
  status=$?
  if [ "$status" -ne "$want_status" ] || [[ "$output" != *"$want_text"* ]]; then
    echo "FAIL: aniframe $args ($display): status $status, want $want_status with '$want_text'; output:"
    echo "$output"
    failures=$((failures + 1))
  fi
done

# --version prints exactly one line.
[ "$(env -u DISPLAY "$program" --version)" = "aniframe $version" ] || {
  echo "FAIL: --version is not exactly 'aniframe $version'"
  failures=$((failures + 1))
}
# A 32-bit little-endian word, as bytes.
word() {
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
    $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
# An animation of one cursor frame (of even length), as other tools write it.
frame="$fixtures/cur32-4bit.cur"
size=$(stat -c %s "$frame")
{
  printf RIFF; word $((4 + 44 + 20 + size)); printf ACON
  printf anih; word 36; for v in 36 1 1 0 0 0 0 10 1; do word "$v"; done
  printf LIST; word $((12 + size)); printf fram; printf icon; word "$size"; cat "$frame"
} >"$scratch/Часы.ani"

# Named on the command line, relative to the folder the program starts in,
# it is opened: the window stays open, its frame is unpacked beside it. The
# name is taken byte for byte, whatever it holds: a name that is not UTF-8, a
# name without ".ani" (as a file manager passes a file it knows by its
# content), one that looks like an option after "--".
cp "$scratch/Часы.ani" "$scratch/"$'bad\xff\xfename.ani'
cp "$scratch/Часы.ani" "$scratch/spinner"
cp "$scratch/Часы.ani" "$scratch/-dash.ani"
opened=("Часы.ani|Часы" $'bad\xff\xfename.ani|bad\xff\xfename' "spinner|spinner (2)" "-- -dash.ani|-dash")
# The frames go into a new folder named for the file; "spinner" itself is taken.
for row in "${opened[@]}"; do
  IFS='|' read -r args folder <<<"$row"
  read -r -a argv <<<"$args"
  (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    timeout 3 "$program" "${argv[@]}" >/dev/null 2>&1)
  status=$?
  [ "$status" -eq 124 ] || fail "aniframe $args ended with status $status; the window should stay open"
  found=$(cd "$scratch" && find . -path "./${folder}*/01.cur" | head -1)
  [ -n "$found" ] && cmp -s "$frame" "$scratch/$found" ||
    fail "aniframe $args did not unpack its frame beside it: $(ls "$scratch" | tr '\n' ' ')"
done
exit $((failures > 0))
