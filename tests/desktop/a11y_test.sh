#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window as a screen reader meets it: from outside, through the AT-SPI
# accessibility bus, on a desktop of its own (its own D-Bus session, Xvfb,
# openbox and the accessibility bus). Accessibility is switched on as a
# screen reader switches it on, through org.a11y.Status on the session bus;
# a11y_check.py does that, starts the program and runs the checks.
#   a11y_test.sh PROGRAM TITLE
# Exit 77 (skipped) where one of the tools is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
title=$2
launcher=
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$l" ] && launcher=$l && break
done
[ -n "$launcher" ] || { echo "skipped: at-spi-bus-launcher (at-spi2-core) is not installed"; exit 77; }
for tool in dbus-run-session dbus-send Xvfb openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
# The Python that has GObject introspection with the AT-SPI library (Debian's
# python3-gi and gir1.2-atspi-2.0), which a python3 of its own may not see.
python=
for p in python3 /usr/bin/python3; do
  if command -v "$p" >/dev/null 2>&1 &&
    "$p" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null; then
    python=$p
    break
  fi
done
[ -n "$python" ] || { echo "skipped: python3-gi with gir1.2-atspi-2.0 is not installed"; exit 77; }
# A cross-built program (run under an emulator) is checked by the host's build.
[ -z "${KORVANE_EMULATOR:-}" ] || { echo "skipped: the host's build runs this test"; exit 77; }

# Inside a D-Bus session of its own, which ends with the test.
if [ -z "${KORVANE_A11Y_SESSION:-}" ]; then
  KORVANE_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$here/xdesktop.sh"
# Nothing of this desktop reaches the user's: settings, runtime files and
# the program's own setting live in the test's folder.
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY

start_desktop 1280x1024

# The accessibility bus, found through the session bus only: started without
# the display, it sets no AT_SPI_BUS property on the root window, which the
# toolkit would take as accessibility switched on.
env -u DISPLAY "$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
owned=
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
    owned=1
    break
  fi
  sleep 0.1
done
[ -n "$owned" ] || { echo "FAIL: the accessibility bus did not start"; cat "$work/bus.log"; exit 1; }
if xprop -root AT_SPI_BUS 2>/dev/null | grep -q '='; then
  echo "FAIL: the root window names the accessibility bus; the test would not see how it is switched on"
  exit 1
fi

mkdir -m 700 "$work/program"
status=0
XDG_RUNTIME_DIR=$work/program "$python" "$here/a11y_check.py" "$title" "$program" --lang zh || status=$?
[ $status -eq 0 ] || { echo "--- accessibility bus:"; cat "$work/bus.log"; }
exit $status
