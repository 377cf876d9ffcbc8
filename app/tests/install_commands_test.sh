#!/usr/bin/env bash
# aniframe --roles, --install-cursor and --install-theme on a console without
# a display: where they install (XDG_DATA_HOME, else ~/.local/share), what
# they print, their exit statuses, and the command-line mistakes they refuse.
# Usage: install_commands_test.sh PROGRAM FIXTURES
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

# Runs the program with no display, in the scratch home, with no gsettings
# to ask; sets $status, $output (stdout) and $errors (stderr).
run() {
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME \
    -u XDG_CONFIG_HOME PATH=/nonexistent HOME="$scratch/home" "$@" \
    /usr/bin/timeout 10 "$program" "${args[@]}" 2>"$scratch/stderr")
  status=$?
  errors=$(cat "$scratch/stderr")
}

mkdir -p "$scratch/home"
args=(--roles)
run
[ "$status" -eq 0 ] || fail "--roles: status $status"
grep -q '^wait  *watch  *Wait  *Занят$' <<<"$output" || fail "--roles has no row for wait: $output"
grep -q '^grabbing  *closedhand' <<<"$output" || fail "--roles has no row for grabbing"

# Into ~/.local/share/icons, inheriting the theme XCURSOR_THEME names.
args=(--install-cursor "$fixtures/cur32-4bit.cur" --theme mine --role watch)
run XCURSOR_THEME=Neon
wait_file="$scratch/home/.local/share/icons/mine/cursors/wait"
if [ "$status" -ne 0 ] || [ "$(head -c 4 "$wait_file")" != Xcur ] ||
  [ "$(readlink "${wait_file%/*}/watch")" != wait ] ||
  ! grep -qx 'Inherits=Neon' "$scratch/home/.local/share/icons/mine/index.theme"; then
  fail "--install-cursor: status $status, output '$output', errors '$errors'"
fi
[ "$(wc -l <<<"$output")" -eq 3 ] || fail "--install-cursor said: $output"
grep -q 'plasma-apply-cursortheme mine' <<<"$output" || fail "no KDE line: $output"

# --sizes, joined or not, as --xcursor takes it.
for sizes in "--sizes 48" "--sizes=48"; do
  read -r -a size_args <<<"$sizes"
  args=(--install-cursor "$fixtures/cur32-4bit.cur" --theme sized --role wait "${size_args[@]}")
  run
  [ "$status" -eq 0 ] || fail "--install-cursor $sizes: status $status, errors '$errors'"
done

# Into $XDG_DATA_HOME/icons; a scheme with a missing file installs the rest, status 2.
mkdir -p "$scratch/scheme"
printf '[Scheme.Reg]\r\nHKCU,"Control Panel\\Cursors\\Schemes","Blue",,"a.cur,gone.cur"\r\n' \
  >"$scratch/scheme/install.inf"
cp "$fixtures/cur32-4bit.cur" "$scratch/scheme/A.CUR"
args=(--install-theme "$scratch/scheme")
run XDG_DATA_HOME="$scratch/data"
if [ "$status" -ne 2 ] || [ ! -f "$scratch/data/icons/Blue/cursors/default" ] ||
  [[ "$errors" != *"gone.cur"* ]]; then
  fail "--install-theme: status $status, output '$output', errors '$errors'"
fi

# Each row: expected status | text on stderr | arguments. Nothing is written.
cases=(
  "1|no pointer role 'spinner'|--install-cursor $fixtures/cur32-4bit.cur --theme t --role spinner"
  "1|cannot be a theme name|--install-cursor $fixtures/cur32-4bit.cur --theme .. --role wait"
  "1|needs --theme and --role|--install-cursor $fixtures/cur32-4bit.cur --theme t"
  "1|--role needs a value|--install-cursor $fixtures/cur32-4bit.cur --theme t --role"
  "1|--theme given twice|--install-cursor $fixtures/cur32-4bit.cur --theme t --theme u --role wait"
  "1|unexpected argument '--role'|--install-theme $scratch/scheme --role wait"
  "1|--install-theme needs a folder|--install-theme"
  "1|--inf-encoding is cp1251 or cp1252, not 'koi8-r'|--install-theme $scratch/scheme --inf-encoding koi8-r"
  "1|no install.inf in|--install-theme $scratch/home"
  "1|cannot read '$scratch/none.cur'|--install-cursor $scratch/none.cur --theme t --role wait"
  "1|--roles takes nothing more|--roles x"
  "1|--sizes 7: size 7 is not from 8 to 256|--install-theme $scratch/scheme --sizes 7"
  "1|--sizes needs a value|--install-cursor $fixtures/cur32-4bit.cur --theme t --role wait --sizes"
  "1|--install-cursor must be the first argument|x.ani --install-cursor"
)
for row in "${cases[@]}"; do
  IFS='|' read -r want_status want_text line <<<"$row"
  read -r -a args <<<"$line"
  rm -rf "$scratch/data"
  run XDG_DATA_HOME="$scratch/data"
  if [ "$status" -ne "$want_status" ] || [[ "$errors" != *"$want_text"* ]]; then
    fail "aniframe $line: status $status, want $want_status with '$want_text'; errors: $errors"
  fi
  [ ! -e "$scratch/data" ] || fail "aniframe $line wrote into the themes folder"
done

exit $((failures > 0))
