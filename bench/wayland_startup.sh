#!/usr/bin/env bash
# Start-up to the first frame and peak memory on a Wayland desktop at 200 %: the real program
# against a bare SDL2 program that opens the same window (762 x 585 units, high density allowed)
# and presents one texture of its 1524 x 1170 pixels through SDL's renderer. Both run on a weston
# of the benchmark's own (its X11 back end, one output at scale 2, in an X server of its own);
# bench/observer starts each, takes weston's first repaint after the start for its first frame and
# ends it there.
# The programs take turns, one run each per round in a rotating order, and the medians compare.
# With BEFORE_BUILD_DIR that build's game runs in the same rounds too.
# Usage: bench/wayland_startup.sh BUILD_DIR [ROUNDS] [BEFORE_BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/startup_arguments.bash" "$@"
source "$(dirname "$0")/../tests/support/weston.bash"
start_x_server 3840x2400x24 || { echo "cannot start an X server (Xvfb)" >&2; exit 1; }
trap 'stop_weston; stop_x_server' EXIT
start_weston 2 || { echo "cannot start weston" >&2; exit 1; }
# The pointer rests in the corner of weston's output, where it draws nothing new.
weston_point $((weston_size[0] - 1)) $((weston_size[1] - 1))

names=("game" "bare SDL renderer, one 2x texture")
# The game itself, not the build that stops after its first frame: a frame shows on a compositor
# only while its program is connected, so each is ended once its frame is seen.
programs=("$build/nebulark" "$build/bench/bare_sdl renderer")
if [ -n "$before" ]; then
  names+=("game before ($before)")
  programs+=("$before/nebulark")
fi
out=$(mktemp)
trap 'rm -f "$out"; stop_weston; stop_x_server' EXIT
echo "command: bench/wayland_startup.sh $build $rounds${before:+ $before}  (observer --compositor, weston $(weston --version | cut -d' ' -f2) at scale 2, $rounds rounds after 3 warm-up rounds)"
count=${#programs[@]}
for round in $(seq -3 "$rounds"); do
  for turn in $(seq 0 $((count - 1))); do
    i=$(( (turn + round + 3) % count ))
    # shellcheck disable=SC2086 # split on purpose: a program with its arguments
    result=$("$observer" --compositor -- env "${wayland_env[@]}" ${programs[$i]}) ||
      { echo "no first frame from ${programs[$i]}" >&2; exit 1; }
    [ "$round" -gt 0 ] && echo "$i $(awk '/^first_frame_ms/ {f = $2} /^peak_rss_kib/ {p = $2} END {print f, p}' <<<"$result")" >>"$out"
  done
done

python3 - "$out" "${names[@]}" <<'PY'
import statistics, sys
out, names = sys.argv[1], sys.argv[2:]
frames = {i: [] for i in range(len(names))}
peaks = {i: [] for i in range(len(names))}
for line in open(out):
    i, frame, peak = line.split()
    frames[int(i)].append(float(frame))
    peaks[int(i)].append(int(peak))
f = {i: statistics.median(v) for i, v in frames.items()}
p = {i: statistics.median(v) / 1024 for i, v in peaks.items()}
print(f"first frame on weston at scale 2, median of {len(frames[0])} runs each:")
for i, name in enumerate(names):
    print(f"  {name:<40} {f[i]:6.1f} ms   peak RSS {p[i]:6.2f} MiB")
for i in [0] + ([2] if len(names) > 2 else []):
    print(f"  {names[i]} / {names[1]}: first frame {f[i]/f[1]:.2f} (goal <= 1.2), peak RSS {p[i]/p[1]:.2f}")
PY
