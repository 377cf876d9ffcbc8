#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window under Xvfb, with two frames added
# from the test fixtures by simulated clicks. Rerun it after changing the look.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

need=()
for p in xvfb xdotool imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq && $sudo apt-get install -y -qq "${need[@]}"
fi
make -s build

work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp tests/fixtures/cur32-4bit.cur tests/fixtures/cur32-8bit.cur tests/fixtures/ico48-24bit.ico "$work/"

display=:$((RANDOM % 400 + 100))
Xvfb "$display" -screen 0 800x500x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display
(cd "$work" && exec "$root/build/app/aniframe") >/dev/null 2>&1 &
app=$!
sleep 2

win=$(xdotool search --sync --name "Программа для создания" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
# File1 starts at (8, 160); its rows are about 14 pixels high. >>> is at (207, 196).
at 60 167; at 207 196    # cur32-4bit.cur
at 60 181; at 207 196    # cur32-8bit.cur
at 60 195                # preview ico48-24bit.ico
at 280 168               # select the first frame in List1

import -window "$win" docs/screenshot.png
echo "wrote docs/screenshot.png"
