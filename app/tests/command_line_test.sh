#!/usr/bin/env bash
# The program's command line: --help and --version answer without a display,
# mistakes are refused with status 1, and Qt's own options still pass through.
# Usage: command_line_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
failures=0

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
  "offscreen|1|unexpected argument 'picture.ico'|picture.ico"
  "offscreen|1|Unknown option 'bogus'|-style fusion --bogus"
  # Mistakes are refused before a display is opened, so a console needs none.
  "none|1|Unknown option 'bogus'|--bogus"
  "none|1|Unknown option 'bogus'|-platform xcb --bogus"
  "none|1|Unknown option 'bogus'|--bogus -style fusion"
  "none|1|unexpected argument 'picture.ico'|picture.ico"
  "none|1|Unknown option 'x'|-x"
  # A value of Qt's own option is not taken for an argument of ours.
  "none|0|aniframe $version|-qwindowtitle picture.ico --version"
)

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
exit $((failures > 0))
