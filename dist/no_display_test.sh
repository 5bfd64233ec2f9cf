#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program where no display can be reached: each case must end with
# status 1 and the one line that says so, never reach Qt (which would abort
# with 134). Usage: no_display_test.sh path/to/korvane
set -uo pipefail
korvane=$1
# A cross-built program runs under the emulator that KORVANE_EMULATOR names.
read -ra runner <<<"${KORVANE_EMULATOR:-}"
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT

# name | environment (VAR=value ...) | arguments | the reasons the line must give
cases=(
  "nothing set|||xcb: DISPLAY is not set"
  "X server absent|DISPLAY=:9731||xcb: cannot connect to the X server :9731"
  "Wayland without compositor|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-9731 XDG_RUNTIME_DIR=$empty||wayland: no compositor at $empty/wayland-9731"
  "Wayland without runtime dir|QT_QPA_PLATFORM=wayland||wayland: XDG_RUNTIME_DIR is not set"
  "Wayland session falls back to xcb|XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$empty||wayland: no compositor at $empty/wayland-0; xcb: DISPLAY is not set"
  "GNOME Wayland session stays on xcb|XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_RUNTIME_DIR=$empty||xcb: DISPLAY is not set"
  "-platform beats the environment|QT_QPA_PLATFORM=offscreen|-platform xcb|xcb: DISPLAY is not set"
  "--platform with options|QT_QPA_PLATFORM=offscreen|--platform XCB:nograb|xcb: DISPLAY is not set"
  "platform list|QT_QPA_PLATFORM=wayland-egl;xcb XDG_RUNTIME_DIR=$empty||wayland-egl: no compositor at $empty/wayland-0; xcb: DISPLAY is not set"
)
prefix="korvane: 没有可用的显示，无法打开窗口 / no usable display to open the window on ("

failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r name environment arguments reason <<<"$case"
  # Everything that could lead Qt to a display is cleared first.
  read -ra vars <<<"$environment"
  read -ra args <<<"$arguments"
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u QT_QPA_PLATFORM_PLUGIN_PATH \
    -u QT_PLUGIN_PATH -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP \
    "${vars[@]}" timeout 30 "${runner[@]}" "$korvane" "${args[@]}" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || [ "$err" != "$prefix$reason)" ]; then
    echo "FAIL $name: status $status, stderr: $err (wanted status 1 and: $prefix$reason))"
    failed=1
  else
    echo "ok   $name: $err"
  fi
done
exit $failed
