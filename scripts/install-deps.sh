#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12; with the
# argument "fuzz", also clang and its libFuzzer runtime for the fuzzers; with
# "bench", also xcursorgen (x11-apps), which the benchmarks compare against;
# with "format", clang-format for the check of the sources' formatting.
# Asks apt only when a package is actually missing, so repeated runs are quick.
# The suite runs in the users' locale, ru_RU.UTF-8, which is generated here too.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev
  libpng-dev libgdk-pixbuf-2.0-dev
  libxcursor-dev  # the suite reads written Xcursor files with libXcursor itself
  fonts-dejavu-core fonts-dejavu-extra
  locales
  libc-l10n  # the C library's Russian texts of system errors, which the window shows
  appstream desktop-file-utils
  dpkg-dev file  # cpack: dpkg-shlibdeps, and file to tell which files are programs
  lintian fontconfig  # the package's test: Debian's checks, and fc-query for the fonts
)

case "${1:-}" in
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  bench) packages+=(x11-apps) ;;
  format) packages+=(clang-format) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

have_locale() {
  locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'
}

[ ${#missing[@]} -eq 0 ] && have_locale && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing, and no sudo to install them with; as root, run:" >&2
    [ ${#missing[@]} -eq 0 ] || echo "  apt-get install ${missing[*]}" >&2
    have_locale || echo "  sed -i 's/^# *ru_RU.UTF-8/ru_RU.UTF-8/' /etc/locale.gen && locale-gen" >&2
    exit 1
  fi
  sudo="sudo"
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! have_locale; then
  echo "Generating the locale ru_RU.UTF-8"
  $sudo sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
