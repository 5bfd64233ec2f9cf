#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up this machine, builds, and then runs the calculator or the tests.
#   tools/dev.sh run    install what is missing, build, start the calculator
#   tools/dev.sh test   install what is missing, build, run every test headless
#   tools/dev.sh package  install what is missing, build, make the Debian package
#   tools/dev.sh test-arm64  cross-build for 64-bit ARM into build-arm64/ and run
#                            every test there under QEMU user-mode emulation
#   tools/dev.sh test-windows  cross-build the toolkit-free core, its tests and
#                            fieldprobe for 64-bit Windows into build-windows/
#                            (MinGW-w64) and run them under Wine
# All are idempotent: a second call only rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  run | test | package | test-arm64 | test-windows) ;;
  *)
    echo "usage: tools/dev.sh run|test|package|test-arm64|test-windows" >&2
    exit 2
    ;;
esac

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# The packages of a list that are not installed, one a line.
missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

install_packages() {
  echo "Installing: $*"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

# Configures a build tree once (warnings as errors in CI) and builds it:
#   configure_and_build DIR SOURCE [CMAKE_ARGS...]
configure_and_build() {
  local build=$1 source=$2 werror=OFF
  shift 2
  [ "${CI:-}" = "true" ] && werror=ON
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=$werror "$@"
  fi
  cmake --build "$build"
}

# Every command on random texts, digit for digit: the host's fieldprobe
# against the one that COMMAND runs.
crosscheck_with() {
  local host_probe=${KORVANE_BUILD_DIR:-build}/tests/fieldprobe
  if [ -x "$host_probe" ]; then
    python3 tests/crosscheck.py "$host_probe" "$1"
  else
    echo "No host build in ${KORVANE_BUILD_DIR:-build}/: run tools/dev.sh test first to compare with it." >&2
  fi
}

# Debian 12 / Ubuntu 22.04+ package names.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev libqt6svg6 qt6-svg-dev qt6-wayland qt6-translations-l10n qt6-l10n-tools qt6-tools-dev fonts-wqy-microhei fonts-arphic-uming xvfb xauth
  openbox xdotool x11-utils clang-format dpkg-dev file desktop-file-utils appstream lintian libqt6printsupport6
  poppler-utils shared-mime-info libfontconfig-dev python3-jsonschema
  at-spi2-core dbus python3-gi gir1.2-atspi-2.0)

missing=()
if command -v dpkg-query >/dev/null 2>&1; then
  mapfile -t missing < <(missing_of "${packages[@]}")
else
  echo "This is not a Debian or Ubuntu system. Install these (or your system's equivalents) and run again:" >&2
  echo "  a C++20 compiler, CMake 3.25+, Ninja, Qt 6 base development files (Widgets, Test)," >&2
  echo "  GoogleTest with GoogleMock, Google Benchmark, a font with Chinese glyphs (WenQuanYi Micro Hei)," >&2
  echo "  the Qt 6 SVG module (development files) and Wayland plugin, Xvfb, clang-format, desktop-file-utils, appstream," >&2
  echo "  the AT-SPI accessibility bus (at-spi2-core), D-Bus, PyGObject with the AT-SPI typelib," >&2
  echo "  and for the Debian package dpkg-dev, file and lintian" >&2
  exit 1
fi
if ((${#missing[@]})); then
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Missing packages, install them and run again: ${missing[*]}" >&2
    exit 1
  fi
  install_packages "${missing[@]}"
fi

if [ "$mode" = test-arm64 ]; then
  # Debian's multiarch: the cross compiler, QEMU, and the arm64 builds of the
  # libraries beside the host's (the host's Qt tools serve both).
  arm64=(g++-aarch64-linux-gnu qemu-user-static qt6-base-dev:arm64 libgl-dev:arm64 libgtest-dev:arm64
    libgmock-dev:arm64 libbenchmark-dev:arm64 qt6-svg-dev:arm64 qt6-wayland:arm64 libfontconfig-dev:arm64)
  mapfile -t missing < <(missing_of "${arm64[@]}")
  if ((${#missing[@]})); then
    dpkg --print-foreign-architectures | grep -qx arm64 || "${sudo[@]}" dpkg --add-architecture arm64
    install_packages "${missing[@]}"
  fi
  build=${KORVANE_ARM64_BUILD_DIR:-build-arm64}
  configure_and_build "$build" . -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
  # Every test binary runs through the emulator that the toolchain file names.
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
  crosscheck_with "qemu-aarch64-static $build/tests/fieldprobe"
  exit 0
fi

if [ "$mode" = test-windows ]; then
  # No Qt for Windows in Debian: the core, the panel models, their tests and
  # fieldprobe in model mode, with GoogleTest built from Debian's sources.
  windows=(g++-mingw-w64-x86-64-posix wine64 googletest)
  mapfile -t missing < <(missing_of "${windows[@]}")
  if ((${#missing[@]})); then install_packages "${missing[@]}"; fi
  build=${KORVANE_WINDOWS_BUILD_DIR:-build-windows}
  configure_and_build "$build" cmake/windows-core -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/x86_64-w64-mingw32.cmake"
  export WINEDEBUG=${WINEDEBUG:--all}
  ctest --test-dir "$build" --output-on-failure
  wine=$(sed -n 's/^KORVANE_WINE:FILEPATH=//p' "$build/CMakeCache.txt")
  crosscheck_with "$wine $build/fieldprobe.exe"
  exit 0
fi

build=${KORVANE_BUILD_DIR:-build}
configure_and_build "$build" .

if [ "$mode" = test ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
elif [ "$mode" = package ]; then
  (cd "$build" && cpack -G DEB)
  ls "$build"/korvane_*.deb "$build"/korvane-dbgsym_*.ddeb
  # As a distribution would check it. Any tag fails, informational ones too:
  # a build that loses its hardening shows only as such.
  lintian -I --pedantic --fail-on error,warning,info,pedantic "$build"/korvane_*.deb "$build"/korvane-dbgsym_*.ddeb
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
