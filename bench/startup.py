#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and memory of the calculator beside a minimal Qt window.

Starts each program several times on a virtual display (Xvfb, unless
DISPLAY is set), alternating, and reports the median time from exec to the
main window's first paint and the resident memory then. Every program runs
unchanged; a preloaded library reports the first paint. Two floors run
beside them: an empty window of the same size, and that window with one
label of Chinese text.

    bench/startup.py [BUILD_DIR] [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
preload = os.path.abspath(os.path.join(build, "bench", "libfirstpaint_preload.so"))
programs = {
    "korvane": [os.path.join(build, "app", "korvane")],
    "minimal Qt window": [os.path.join(build, "bench", "minimal_window")],
    "empty window": [os.path.join(build, "bench", "floor_window")],
    "one Chinese label": [os.path.join(build, "bench", "floor_window"), "label"],
}

xvfb = None
env = dict(os.environ)
if not env.get("DISPLAY"):
    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env["DISPLAY"] = display
env.pop("QT_QPA_PLATFORM", None)
env["LD_PRELOAD"] = preload

results = {name: [] for name in programs}
try:
    for name, command in programs.items():  # one warm-up run each
        subprocess.run(command, env=env, capture_output=True, timeout=60)
    for _ in range(runs):
        for name, command in programs.items():
            env["BENCH_T0"] = str(time.monotonic_ns())
            out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60).stdout.split()
            fields = dict(zip(out[0::2], out[1::2]))
            results[name].append((float(fields["first_paint_ms"]), float(fields["rss_mib"]),
                                  int(fields["labels"]), int(fields["edits"]), float(fields["cpu_ms"]),
                                  float(fields["map_ms"])))
finally:
    if xvfb:
        xvfb.terminate()

print("%-20s %10s %10s %10s %10s %7s %6s" % ("program", "map ms", "paint ms", "CPU ms", "MiB (med)", "labels", "edits"))
med = {}
for name, rows in results.items():
    ms = statistics.median(r[0] for r in rows)
    mib = statistics.median(r[1] for r in rows)
    cpu = statistics.median(r[4] for r in rows)
    mapped = statistics.median(r[5] for r in rows)
    med[name] = (ms, mib, cpu, mapped)
    print("%-20s %10.1f %10.1f %10.1f %10.2f %7d %6d" % (name, mapped, ms, cpu, mib, rows[0][2], rows[0][3]))
(a, b) = med["korvane"], med["minimal Qt window"]
print("ratio: mapped %.3f, painted %.3f, CPU time %.3f, memory %.3f (over %d runs each)"
      % (a[3] / b[3], a[0] / b[0], a[2] / b[2], a[1] / b[1], runs))
print("paint above the empty window: korvane %.1f ms, minimal Qt window %.1f ms, one Chinese label %.1f ms"
      % tuple(med[n][0] - med["empty window"][0] for n in ("korvane", "minimal Qt window", "one Chinese label")))
