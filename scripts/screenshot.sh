#!/usr/bin/env bash
# Takes the README's pictures from the real window under Xvfb, driven by
# simulated clicks: docs/screenshot.png, the editor with the four frames of a
# turning hourglass added, and docs/preview.gif, those frames as the editor
# previews them, one after the other at their delay. The cursors come from
# window/resources/make_pictures.py. Rerun it after changing the look.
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
mkdir "$work/Курсоры"
cp docs/cursors/*.cur "$work/Курсоры/"

display=:$((RANDOM % 400 + 100))
Xvfb "$display" -screen 0 800x500x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display
(cd "$work/Курсоры" && LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 exec "$root/build/app/aniframe") >/dev/null 2>&1 &
app=$!
sleep 2

win=$(xdotool search --sync --name "Программа для создания" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
# File1 lists arrow.cur, then hourglass-1 to -4; its rows start at y 167 and are
# 13 pixels apart. >>> is at (208, 196); List1's rows start at (250, 167).
for row in 1 2 3 4; do
  at 60 $((167 + 13 * row)); at 208 196
done
at 60 167                  # preview arrow.cur
at 250 167                 # select the first frame in List1
import -window "$win" docs/screenshot.png

# Each frame as the frame preview (Picture2, inner area at 370, 114) shows it.
frames=()
for row in 0 1 2 3; do
  at 250 $((167 + 13 * row))
  import -window "$win" -crop 32x32+370+114 +repage "$work/frame-$row.png"
  frames+=("$work/frame-$row.png")
done
# The default delay of 10 hundredths of a second, as the order text plays it.
convert -delay 10 -loop 0 "${frames[@]}" -scale 400% docs/preview.gif
echo "wrote docs/screenshot.png and docs/preview.gif"
