#!/usr/bin/env bash
# Builds the Debian package from what the build tree already holds, unpacks it
# into a scratch root and checks what a user would get: lintian's verdict, the
# dependencies, the exact list of files, the hardening of the program, that the
# installed program starts and stays up, and that the declared fonts hold the
# face its window asks for.
# Usage: package_test.sh CPACK BUILD_DIR VERSION HARDENED
# HARDENED is "yes" for the optimised builds that take the hardening flags; the
# sanitized -O0 build packages too, but its program is not what is shipped.
set -euo pipefail
cpack=$1
build=$2
version=$3
hardened=${4:-yes}

scratch=$(mktemp -d)
program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The project builds with Ninja, for which cpack runs no build step of its own:
# it only installs what the build made. -B keeps its staging out of the build tree.
(cd "$build" && "$cpack" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; }
debs=("$scratch"/out/aniframe_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single aniframe_${version}_<arch>.deb in: $(ls "$scratch/out")"
deb=${debs[0]}

# Debian's own checks of the package: no error and no warning. As root it notes
# on stderr that it should not be, and goes on.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log" >&2; fail "lintian"; }

info=$(dpkg-deb -I "$deb")
for field in "Package: aniframe" "Version: $version" "Section: graphics"; do
  grep -qx " $field" <<<"$info" || fail "control lacks '$field':"$'\n'"$info"
done
# Computed from the binary's libraries, not written by hand.
grep -Eq '^ Depends: .*\blibqt6widgets6\b' <<<"$info" || fail "Depends lacks libqt6widgets6:"$'\n'"$info"
# The system's errors are shown with the C library's Russian texts.
grep -Eq '^ Depends: .*\blibc-l10n\b' <<<"$info" || fail "Depends lacks libc-l10n:"$'\n'"$info"

# The package names of a relation field, one a line, without versions.
field_packages() {
  sed -n "s/^ $1: //p" <<<"$info" | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | grep .
}
# Qt's own texts in Russian: the program loads qtbase_ru from Qt's translations.
grep -qx qt6-translations-l10n <<<"$(field_packages Recommends)" ||
  fail "Recommends lacks qt6-translations-l10n:"$'\n'"$info"
grep -q '/qtbase_ru\.qm$' <<<"$(dpkg -L qt6-translations-l10n 2>/dev/null)" ||
  fail "qt6-translations-l10n is not installed here, or holds no qtbase_ru.qm"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
expected="usr/bin/aniframe
usr/share/applications/io.github.aniframe.Aniframe.desktop
usr/share/doc/aniframe/changelog.gz
usr/share/doc/aniframe/copyright
usr/share/icons/hicolor/16x16/apps/aniframe.png
usr/share/icons/hicolor/32x32/apps/aniframe.png
usr/share/icons/hicolor/48x48/apps/aniframe.png
usr/share/man/man1/aniframe.1.gz
usr/share/metainfo/io.github.aniframe.Aniframe.metainfo.xml"
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "files differ from the expected set:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"
empty=$(cd "$root" && find . -type d -empty)
[ -z "$empty" ] || fail "empty folders: $empty"

# The versions the package states, everywhere it states one.
zcat "$root/usr/share/doc/aniframe/changelog.gz" | head -1 | grep -q "^aniframe ($version) " ||
  fail "the changelog's latest entry is not $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.aniframe.Aniframe.metainfo.xml" ||
  fail "the metainfo has no release $version"
# Pages are compressed without a name or time, so the package is reproducible.
for page in usr/share/man/man1/aniframe.1.gz usr/share/doc/aniframe/changelog.gz; do
  gzip -t "$root/$page" || fail "$page is not gzip"
  [ "$(od -An -tu4 -j4 -N4 "$root/$page" | tr -d ' ')" = 0 ] || fail "$page records a time"
done

program=$root/usr/bin/aniframe
[ "$(env -u DISPLAY "$program" --version)" = "aniframe $version" ] || fail "installed --version"

# Built with Debian's hardening flags, as the stripped program still shows: the
# stack protector's and the fortified functions' entries, a position-independent
# program, and an offset table bound at start-up and then read-only.
# (grep -q reads from strings: in a pipe, its early exit would fail the writer.
# readelf's headings are translated, so it speaks English here.)
readelf() { LC_ALL=C command readelf "$@"; }
if [ "$hardened" = yes ]; then
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q ' __stack_chk_fail\b' <<<"$symbols" || fail "no stack protector"
  grep -Eq ' __[a-z0-9_]+_chk\b' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" ||
    fail "no fortified functions (_FORTIFY_SOURCE)"
  grep -Eq '^ *Type: *DYN' <<<"$(readelf -hW "$program")" || fail "not position-independent"
  grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "no read-only relocations (relro)"
  grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' <<<"$(readelf -dW "$program")" ||
    fail "not bound at start-up (now)"
fi

# Starts the installed program in the background, in an empty folder, with the
# environment assignments given; Qt's font matching logs each font asked for.
start_program() {
  local log=$1
  shift
  mkdir -p "$scratch/cwd"
  (cd "$scratch/cwd" && exec env QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=qt.text.font.match=true \
    "$@" "$program") >"$log" 2>&1 &
  program_pid=$!
}
stop_program() {
  kill -TERM "$program_pid" 2>/dev/null || true
  wait "$program_pid" || true
  program_pid=""
}
# The first font the window asks for, as "family<TAB>stretch" (stretch 0: any),
# once the log shows it; nothing after 20 seconds.
font_request() {
  for _ in $(seq 40); do
    if grep -q '^ *stretch: ' "$1"; then
      printf '%s\t%s\n' "$(sed -n 's/^ *family: \(.*\) \[.*/\1/p; T; q' "$1")" \
        "$(sed -n 's/^ *stretch: \([0-9]*\).*/\1/p; T; q' "$1")"
      return
    fi
    sleep 0.5
  done
}

# A missing library, plugin or resource ends the program at once; one that is
# still up after two seconds has shown its window and is waiting for the user.
start_program "$scratch/run.log"
sleep 2
kill -0 "$program_pid" 2>/dev/null || {
  cat "$scratch/run.log" >&2
  fail "the installed program ended by itself"
}
request=$(font_request "$scratch/run.log")
stop_program
[ -n "$request" ] || { cat "$scratch/run.log" >&2; fail "the window asked for no font"; }

# The font files of the declared font packages, as this machine has them.
font_packages=$(field_packages Depends | grep '^fonts-' || true)
[ -n "$font_packages" ] || fail "Depends names no font package:"$'\n'"$info"
fonts=()
for package in $font_packages; do
  files=$(dpkg -L "$package" 2>/dev/null | grep -Ei '\.(ttf|otf|ttc)$') ||
    fail "$package is not installed here, or holds no font file"
  mapfile -t -O "${#fonts[@]}" fonts <<<"$files"
done
# One of them has the family asked for, as wide as asked: a condensed face for a
# condensed request (Qt's stretch and fontconfig's width both take 100 as normal).
fc-query -f '%{family}\t%{width}\n' "${fonts[@]}" | awk -F'\t' -v want="$request" '
  function side(width) { return width < 100 ? -1 : width > 100 }
  BEGIN { split(want, w, "\t") }
  { n = split($1, families, ",")
    for (i = 1; i <= n; i++)
      if (families[i] == w[1] && (w[2] == 0 || side($2) == side(w[2]))) found = 1 }
  END { exit !found }' ||
  fail "no file of $(echo $font_packages) holds the face the window asks for: $request"
# With only those fonts on the system, the window makes the same choice.
mkdir "$scratch/fonts"
ln -s "${fonts[@]}" "$scratch/fonts/"
cat >"$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$scratch/fonts</dir><cachedir>$scratch/fontcache</cachedir></fontconfig>
EOF
start_program "$scratch/declared.log" FONTCONFIG_FILE="$scratch/fonts.conf"
declared_request=$(font_request "$scratch/declared.log")
stop_program
[ "$declared_request" = "$request" ] ||
  fail "with only the fonts of $(echo $font_packages), the window asks for '$declared_request', not '$request'"
echo "package $(basename "$deb") checked"
