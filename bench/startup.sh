#!/usr/bin/env bash
# Start-up to the first frame and peak memory of the real program against bare SDL2 programs, each
# a whole process seen from outside: bench/observer starts it and waits for the damage that first
# covers its mapped window. The programs take turns, one run each per round in a rotating order,
# and the medians over all rounds are compared. The yardsticks are bare_sdl (the SDL libraries the
# game links, and the C++ runtime) and bare_sdl2_alone (SDL2 only); with BEFORE_BUILD_DIR that
# build's game runs in the same rounds too, for a before-and-after in one run.
# Usage: bench/startup.sh BUILD_DIR [ROUNDS] [BEFORE_BUILD_DIR]   (it starts an X server and a session bus of its own)
# At a larger scale: SCREEN=3840x2160x24 NEBULARK_SCALE=2 bench/startup.sh BUILD_DIR (the yardsticks stay 1x; with SCALES, below, each scale also has a bare program of its window size).
# Scales side by side: SCREEN=3840x2160x24 SCALES="1 2 3" bench/startup.sh BUILD_DIR [ROUNDS] [BEFORE]
# runs the game at each scale (--scale N) in the same rounds, and compares each with the game at the
# first one; with BEFORE, that build's game at each scale too.
# Each game's figures include the time from its window's map to its first complete frame (how long
# the window showed black). With RUN_MS=1500 the games are the real program, ended that long after
# their first frame, and the peak memory is that of the whole run.
set -euo pipefail
source "$(dirname "$0")/startup_arguments.bash" "$@"
source "$(dirname "$0")/session_bus.bash"
start_x_server "${SCREEN:-}" || { echo "cannot start an X server (Xvfb)" >&2; exit 1; }

names=("game" "bare SDL, same libraries" "bare SDL2 alone")
game=nebulark_first_frame
[ -n "${RUN_MS:-}" ] && game=nebulark
programs=("$build/$game" "$build/bench/bare_sdl" "$build/bench/bare_sdl2_alone")
if [ -n "$before" ]; then
  names+=("game before ($before)")
  programs+=("$before/$game")
fi
scales=(${SCALES:-})
if [ ${#scales[@]} -gt 0 ]; then
  names=("game at ${scales[0]}x" "bare SDL, same libraries" "bare SDL2 alone")
  programs=("$build/$game --scale ${scales[0]}" "${programs[1]}" "${programs[2]}")
  for scale in "${scales[@]:1}"; do
    names+=("game at ${scale}x" "bare SDL, same libraries at ${scale}x")
    programs+=("$build/$game --scale $scale" "$build/bench/bare_sdl --scale $scale")
  done
  if [ -n "$before" ]; then
    for scale in "${scales[@]}"; do
      names+=("game before at ${scale}x")
      programs+=("$before/$game --scale $scale")
    done
  fi
fi

out=$(mktemp)
trap 'rm -f "$out"; stop_session_bus; stop_x_server' EXIT
start_session_bus || true
echo "command: ${RUN_MS:+RUN_MS=$RUN_MS }${SCALES:+SCALES=\"$SCALES\" }bench/startup.sh $build $rounds${before:+ $before}  (observer, $rounds rounds after 3 warm-up rounds; $(session_bus_note))"
echo "the game runs with: $("$build/nebulark_first_frame" || echo "no first frame")"
count=${#programs[@]}
# Each program's file leaves the page cache first, and comes back into it by the runs' own page
# faults, the same way for all: how a file was written (by the linker, by cp) decides the size of
# the blocks the cache holds it in, and with them how much of it a run maps, by up to 0.2 MiB.
for program in "${programs[@]}"; do
  file=${program%% *}
  sync "$file" && dd if="$file" iflag=nocache count=0 status=none || echo "cannot drop $file from the page cache" >&2
done
for round in $(seq -3 "$rounds"); do
  for turn in $(seq 0 $((count - 1))); do
    i=$(( (turn + round + 3) % count ))
    # shellcheck disable=SC2086 # split on purpose: a program with its arguments
    result=$("$observer" ${RUN_MS:+--run-ms "$RUN_MS"} -- ${programs[$i]}) || { echo "no first frame from ${programs[$i]}" >&2; exit 1; }
    [ "$round" -gt 0 ] && echo "$i $(echo "$result" | awk '/^(first_frame|map_to_frame|peak_rss)/ {printf "%s ", $2}')" >>"$out"
  done
done

python3 - "$out" "${#scales[@]}" "${RUN_MS:+1}" "${names[@]}" <<'PY'
import statistics, sys
out, scaled, whole_run, names = sys.argv[1], int(sys.argv[2]) > 0, sys.argv[3] == "1", sys.argv[4:]
frames = {i: [] for i in range(len(names))}
blacks = {i: [] for i in range(len(names))}
peaks = {i: [] for i in range(len(names))}
for line in open(out):
    i, frame, black, peak = line.split()
    frames[int(i)].append(float(frame))
    blacks[int(i)].append(float(black))
    peaks[int(i)].append(int(peak))
f = {i: statistics.median(v) for i, v in frames.items()}
b = {i: statistics.median(v) for i, v in blacks.items()}
p = {i: statistics.median(v) / 1024 for i, v in peaks.items()}
print(f"first frame, median of {len(frames[0])} runs each:")
for i, name in enumerate(names):
    print(f"  {name:<40} {f[i]:6.1f} ms   map to frame {b[i]:5.1f} ms (goal <= 16.7)   peak RSS {p[i]:6.2f} MiB")
def ratio(i, j, time_goal=None, memory_goal=None):
    goal = lambda g: f" (goal <= {g})" if g else ""
    return f"{f[i]/f[j]:.2f}{goal(time_goal)}", f"{p[i]/p[j]:.2f}{goal(memory_goal)}"
if scaled:
    # Each build's game at each larger scale against the same build's game at the first scale.
    for first in [i for i, name in enumerate(names) if name.endswith(f"at {names[0].split()[-1]}")]:
        prefix = names[first].rsplit(" at ", 1)[0]
        for i, name in enumerate(names):
            if i != first and name.rsplit(" at ", 1)[0] == prefix:
                t, m = ratio(i, first, 1.5 if name.endswith("at 2x") else None)
                print(f"  {name} / {names[first]}: first frame {t}, peak RSS {m}")
    # The game at each scale against the bare program with a window of the same size.
    bare = {"1x": 1, **{n.rsplit(" at ", 1)[1]: i for i, n in enumerate(names) if n.startswith("bare SDL, same libraries at ")}}
    for i, name in enumerate(names):
        size = name.rsplit(" at ", 1)[-1]
        if name.startswith("game at ") and size in bare:
            t, _ = ratio(i, bare[size], 1.0)
            print(f"  {name} / {names[bare[size]]}{' (1x window)' if size == '1x' else ''}: first frame {t}, "
                  f"peak RSS {p[i] / p[bare[size]]:.2f}")
else:
    for i in [0] + ([3] if len(names) > 3 else []):
        for j, yardstick in ((1, True), (2, False)):
            t, m = ratio(i, j, *((1.0, 1.05) if yardstick else ()))
            if whole_run and yardstick:
                m = f"{p[i]/p[j]:.2f} (goal <= 1.2 over the whole run)"
            print(f"  {names[i]} / {names[j]}: first frame {t}, peak RSS {m}")
PY
