#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on a real X desktop with a window manager (Xvfb and openbox):
# it starts with its frame centred on the screen, and resized taller than
# the screen allows, frame and title bar included, it stays at 900 pixels.
# Exit 77 (skipped) where Xvfb, openbox or the X tools are missing.
set -euo pipefail
program=$1
# A cross-built program runs under the emulator that KORVANE_EMULATOR names.
read -ra runner <<<"${KORVANE_EMULATOR:-}"
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, chosen by the server itself.
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
sleep 1
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb "${runner[@]}" "$program" >"$work/program.log" 2>&1 &
pids+=($!)

id=
for _ in $(seq 600); do
  id=$(xdotool search --onlyvisible --name 'Korvane' 2>/dev/null | head -1 || true)
  [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS | grep -q '=' && break
  sleep 0.1
done
[ -n "$id" ] || { echo "FAIL: no window appeared"; cat "$work/program.log"; exit 1; }
sleep $((${#runner[@]} ? 4 : 1))  # the window manager's frame and the program's reply to it

frame_of() {
  local parent
  parent=$(xwininfo -id "$1" -children | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  xwininfo -id "$parent" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

read -r x y w h < <(frame_of "$id")
echo "frame at start: $x,$y ${w}x$h"
want_x=$(((1280 - w) / 2))
want_y=$(((1024 - h) / 2))
status=0
if [ $((x - want_x)) -lt -1 ] || [ $((x - want_x)) -gt 1 ] || [ $((y - want_y)) -lt -1 ] || [ $((y - want_y)) -gt 1 ]; then
  echo "FAIL: the frame is not centred: at $x,$y, centred is $want_x,$want_y"
  status=1
fi

xdotool windowsize "$id" 772 1000
sleep $((${#runner[@]} ? 4 : 1))
read -r x y w h < <(frame_of "$id")
echo "frame after a resize to 1000: $x,$y ${w}x$h"
if [ "$h" -gt 900 ]; then
  echo "FAIL: the frame is $h pixels tall, more than 900"
  status=1
fi
if [ "$h" -lt 890 ]; then
  echo "FAIL: the frame is only $h pixels tall, the limit is 900"
  status=1
fi
[ $status -eq 0 ] && echo "frame centred and within 900 pixels"
exit $status
