#!/usr/bin/env bash
# Sets up this machine, builds, and then runs the calculator or the tests.
#   tools/dev.sh run    install what is missing, build, start the calculator
#   tools/dev.sh test   install what is missing, build, run every test headless
#   tools/dev.sh package  install what is missing, build, make the Debian package
# All are idempotent: a second call only rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  run | test | package) ;;
  *)
    echo "usage: tools/dev.sh run|test|package" >&2
    exit 2
    ;;
esac

# Debian 12 / Ubuntu 22.04+ package names.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev libqt6svg6 qt6-translations-l10n fonts-wqy-microhei fonts-arphic-uming xvfb xauth openbox xdotool
  x11-utils clang-format dpkg-dev desktop-file-utils appstream libqt6printsupport6 poppler-utils shared-mime-info)

missing=()
if command -v dpkg-query >/dev/null 2>&1; then
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
else
  echo "This is not a Debian or Ubuntu system. Install these (or your system's equivalents) and run again:" >&2
  echo "  a C++20 compiler, CMake 3.25+, Ninja, Qt 6 base development files (Widgets, Test)," >&2
  echo "  GoogleTest with GoogleMock, Google Benchmark, a font with Chinese glyphs (WenQuanYi Micro Hei)," >&2
  echo "  the Qt 6 SVG plugins, Xvfb, clang-format, desktop-file-utils, appstream" >&2
  exit 1
fi
if ((${#missing[@]})); then
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Missing packages, install them and run again: ${missing[*]}" >&2
    exit 1
  fi
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${KORVANE_BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=$werror
fi
cmake --build "$build"

if [ "$mode" = test ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
elif [ "$mode" = package ]; then
  (cd "$build" && cpack -G DEB)
  ls "$build"/korvane_*.deb
else
  exe="$build/app/korvane"
  if [ ! -x "$exe" ]; then
    echo "Built the calculator's core; its window comes with a later change." >&2
    exit 0
  fi
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the window on; run it under a virtual one: xvfb-run -a tools/dev.sh run" >&2
    exit 1
  fi
  exec "$exe"
fi
