#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on a real X desktop with a window manager (Xvfb and openbox):
# it starts with its whole frame, title bar included, inside the screen and
# centred on it, and resized taller than the screen allows it stays at 900
# pixels (at the scaling, SCALE × 900 device pixels) or the screen's height,
# whichever is less, and inside the screen.
#   frame_test.sh PROGRAM [WIDTHxHEIGHT [SCALE]]     (1280x1024 at 1 unless given)
# Exit 77 (skipped) where Xvfb, openbox or the X tools are missing.
set -euo pipefail
program=$1
screen=${2:-1280x1024}
scale=${3:-1}
screen_w=${screen%x*}
screen_h=${screen#*x}
# A cross-built program runs under the emulator that KORVANE_EMULATOR names.
read -ra runner <<<"${KORVANE_EMULATOR:-}"
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/xdesktop.sh"
start_desktop "$screen"
sleep 1
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "${runner[@]}" "$program" >"$work/program.log" 2>&1 &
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

# The frame inside the screen, and centred to within the rounding of the
# scaled coordinates.
slack=$(awk -v s="$scale" 'BEGIN {print (s == int(s)) ? 1 : int(s) + 1}')
inside() {
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$screen_w" ] || [ $((y + h)) -gt "$screen_h" ]; then
    echo "FAIL: $1 the frame at $x,$y ${w}x$h is not inside the ${screen_w}x$screen_h screen"
    status=1
  fi
}

status=0
read -r x y w h < <(frame_of "$id")
echo "frame at start, ${screen} at $scale: $x,$y ${w}x$h"
inside "at start"
want_x=$(((screen_w - w) / 2))
want_y=$(((screen_h - h) / 2))
if [ $((x - want_x)) -lt -$slack ] || [ $((x - want_x)) -gt $slack ] || [ $((y - want_y)) -lt -$slack ] ||
  [ $((y - want_y)) -gt $slack ]; then
  echo "FAIL: the frame is not centred: at $x,$y, centred is $want_x,$want_y"
  status=1
fi

limit=$(awk -v s="$scale" -v h="$screen_h" 'BEGIN {l = int(900 * s); print (l < h) ? l : h}')
xdotool windowsize "$id" "$w" $((screen_h + 200))
sleep $((${#runner[@]} ? 4 : 1))
read -r x y w h < <(frame_of "$id")
echo "frame after a resize to $((screen_h + 200)): $x,$y ${w}x$h"
if [ "$h" -gt "$limit" ]; then
  echo "FAIL: the frame is $h pixels tall, more than $limit"
  status=1
fi
if [ "$h" -lt $((limit - 10)) ]; then
  echo "FAIL: the frame is only $h pixels tall, the limit is $limit"
  status=1
fi
inside "after the resize,"

# Moved away by the user (here by xdotool, through the window manager), it
# stays where it was moved.
xdotool windowmove "$id" 20 20
sleep $((${#runner[@]} ? 4 : 2))
read -r x y w h < <(frame_of "$id")
echo "frame after a move to 20,20: $x,$y ${w}x$h"
if [ "$x" -gt 40 ] || [ "$y" -gt 40 ]; then
  echo "FAIL: moved to 20,20, the frame went back to $x,$y"
  status=1
fi
[ $status -eq 0 ] && echo "frame inside the screen, centred and within $limit pixels; it stays where it is moved"
exit $status
