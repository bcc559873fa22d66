#!/usr/bin/env bash
# What a read-out's tick sends the compositor on a Wayland desktop at 200 %: the game runs for
# SECONDS on a weston of the benchmark's own with libwayland's own trace of every request
# (WAYLAND_DEBUG=client), and each frame after the first is listed with the places it marked
# damaged, in the output's pixels, beside the read-out whose place that is at 2x. The frame's pixels
# are copied into the buffer for those places alone too, as the same buffer comes back released
# before the next tick (a buffer that did not would first get the places of the frames it missed).
# Usage: bench/wayland_ticks.sh BUILD_DIR [SECONDS]
set -euo pipefail
source "$(dirname "$0")/../tests/support/x_server.bash"
source "$(dirname "$0")/../tests/support/weston.bash"
build=${1:-build}
seconds=${2:-5}
start_x_server 3840x2400x24 || { echo "cannot start an X server (Xvfb)" >&2; exit 1; }
trace=$(mktemp)
trap 'rm -f "$trace"; stop_weston; stop_x_server' EXIT
start_weston 2 || { echo "cannot start weston" >&2; exit 1; }
echo "command: bench/wayland_ticks.sh $build $seconds  (weston $(weston --version | cut -d' ' -f2) at scale 2)"
env "${wayland_env[@]}" SDL_AUDIODRIVER=dummy WAYLAND_DEBUG=client timeout "$seconds" "$build/nebulark" 2>"$trace" || true
layout=$("$build/tests/print_layout")
python3 - "$trace" "$seconds" <<PY
import re, sys
places = {}
for line in """$layout""".splitlines():
    name, l, t, w, h = line.split()
    if name.startswith("AniDisplayed"):
        places[(2 * int(l), 2 * int(t), 2 * int(w), 2 * int(h))] = name
frames, damaged = {}, []
for line in open(sys.argv[1]):
    if m := re.search(r"-> wl_surface@(\d+)\.damage_buffer\((\d+), (\d+), (\d+), (\d+)\)", line):
        damaged.append((m.group(1), tuple(int(g) for g in m.groups()[1:])))
    elif m := re.search(r"-> wl_surface@(\d+)\.commit\(\)", line):
        mine = [r for s, r in damaged if s == m.group(1)]
        if mine:
            frames.setdefault(m.group(1), []).append(mine)
        damaged = [(s, r) for s, r in damaged if s != m.group(1)]
# The game's frames go to the surface that gets most of them; the others are the decorations'
# and SDL's own, which change only when the window is shown or ended.
surface = max(frames, key=lambda s: len(frames[s]))
whole = 1524 * 1170
first, ticks = frames[surface][0], frames[surface][1:]
print(f"first frame: {first}; then {len(ticks)} frames in {sys.argv[2]} s:")
sent = 0
for rects in ticks:
    pixels = sum(w * h for _, _, w, h in rects)
    sent += pixels
    names = ", ".join(places.get(r, f"{r}") for r in rects)
    print(f"  {names:<40} {pixels:7d} pixels ({100 * pixels / whole:.2f} % of the window)")
others = [r for rects in ticks for r in rects if r not in places]
print(f"those frames sent {sent} pixels in all, {sent / max(1, len(ticks)):.0f} a frame; "
      f"places other than a read-out's: {len(others)}")
PY
