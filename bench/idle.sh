#!/usr/bin/env bash
# What the real program costs while it idles with the read-outs running: wake-ups a second over
# all its threads (voluntary and involuntary context switches, from /proc/PID/task/*/status) and
# CPU time as a share of one core (/proc/PID/task/*/schedstat), over SECONDS after IDLE_WARMUP
# seconds (3 unless set: by then the start sound has ended, and so has the work done once after the
# first frame). Every PROGRAM given runs at the same time on the benchmark's own X server, so a before-and-after pair
# shares one run. The floor the read-outs set: three timers (950, 550 and 1050 ms) tick 3.8 times a
# second between them.
# Usage: bench/idle.sh SECONDS PROGRAM [PROGRAM]...   (a PROGRAM may carry arguments: "bare_sdl ticks")
# e.g. bench/idle.sh 60 build/nebulark "build/bench/bare_sdl ticks"
# The floor under the game: "build/bench/idle_floor" only wakes on the same timers, and
# "build/bench/idle_floor copies" also sends the X server one copy request a tick, as the game does.
set -euo pipefail
seconds=${1:?usage: bench/idle.sh SECONDS PROGRAM [PROGRAM]...}
shift
[ $# -ge 1 ] || { echo "usage: bench/idle.sh SECONDS PROGRAM [PROGRAM]..." >&2; exit 2; }
source "$(dirname "$0")/../tests/support/x_server.bash"
start_x_server || { echo "cannot start an X server (Xvfb)" >&2; exit 1; }
programs=("$@")
pids=()
work=$(mktemp -d)
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; stop_x_server; rm -rf "$work"' EXIT
for program in "$@"; do
  # shellcheck disable=SC2086 # split on purpose: a program with its arguments
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} $program >/dev/null 2>&1 &
  pids+=($!)
done
sleep "${IDLE_WARMUP:-3}"

# sample PID: "name switches nanoseconds" for each thread alive now (its name from /proc).
sample() {
  for task in /proc/"$1"/task/*; do
    echo "$(tr ' ' _ <"$task/comm") $(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status") $(cut -d' ' -f1 "$task/schedstat")"
  done 2>/dev/null
}
for i in "${!pids[@]}"; do sample "${pids[$i]}" >"$work/$i.before"; done
sleep "$seconds"
for i in "${!pids[@]}"; do
  kill -0 "${pids[$i]}" 2>/dev/null || { echo "${programs[$i]}: ended before the end of the measurement" >&2; exit 1; }
  sample "${pids[$i]}" >"$work/$i.after"
done
echo "command: bench/idle.sh $seconds $*"
for i in "${!pids[@]}"; do
  python3 - "${programs[$i]}" "$seconds" "$work/$i.before" "$work/$i.after" <<'PY'
import sys
program, seconds, before, after = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
def read(path):
    threads = {}
    for n, line in enumerate(open(path)):
        name, switches, ns = line.split()
        threads[f"{n}:{name}"] = (int(switches), int(ns))
    return threads
b, a = read(before), read(after)
per = {}
for key, (s1, t1) in a.items():
    s0, t0 = b.get(key, (0, 0))
    name = key.split(":", 1)[1]
    s, t = per.get(name, (0, 0))
    per[name] = (s + s1 - s0, t + t1 - t0)
wakes = sum(s for s, _ in per.values()) / seconds
share = sum(t for _, t in per.values()) / 1e9 / seconds * 100
print(f"{program}: {wakes:.1f} wake-ups a second over its {len(a)} threads (goal <= 6), "
      f"{share:.3f} % of a core (goal <= 0.05 %)")
for name, (s, t) in sorted(per.items(), key=lambda item: -item[1][0]):
    print(f"    {name:<16} {s / seconds:6.1f} a second  {t / 1e9 / seconds * 100:.3f} %")
PY
done
