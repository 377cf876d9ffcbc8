#!/usr/bin/env bash
# Builds the Debian package from what the build tree already holds, unpacks it
# into a scratch root and checks what a user would get: lintian's verdict, the
# dependencies, the exact list of files, the hardening of the program, and that
# the installed program starts and stays up.
# Usage: package_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3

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
symbols=$(readelf --dyn-syms -W "$program")
grep -q ' __stack_chk_fail\b' <<<"$symbols" || fail "no stack protector"
grep -Eq ' __[a-z0-9_]+_chk\b' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" ||
  fail "no fortified functions (_FORTIFY_SOURCE)"
grep -Eq '^ *Type: *DYN' <<<"$(readelf -hW "$program")" || fail "not position-independent"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "no read-only relocations (relro)"
grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' <<<"$(readelf -dW "$program")" ||
  fail "not bound at start-up (now)"

# A missing library, plugin or resource ends the program at once; one that is
# still up after two seconds has shown its window and is waiting for the user.
mkdir "$scratch/cwd"
(cd "$scratch/cwd" && exec env QT_QPA_PLATFORM=offscreen "$program") >"$scratch/run.log" 2>&1 &
program_pid=$!
sleep 2
kill -0 "$program_pid" 2>/dev/null || {
  cat "$scratch/run.log" >&2
  fail "the installed program ended by itself"
}
kill -TERM "$program_pid"
wait "$program_pid" || true
program_pid=""
echo "package $(basename "$deb") checked"
