# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the desktop tests: a folder of the test's own ($work), removed
# with every process started into $pids when the test ends, and
# start_desktop SCREEN, which starts Xvfb on a free display (chosen by the
# server itself) at SCREEN (WIDTHxHEIGHT) and openbox on it, and exports
# DISPLAY.
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_desktop() {
  exec {fd}>"$work/display"
  Xvfb -displayfd "$fd" -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$work/display")"
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  pids+=($!)
}
