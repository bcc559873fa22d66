#!/usr/bin/env bash
# What the real program costs while it idles with the read-outs running: wake-ups a second over
# all its threads (voluntary and involuntary context switches, from /proc/PID/task/*/status) and
# CPU time as a share of one core (/proc/PID/task/*/schedstat), over SECONDS after IDLE_WARMUP
# seconds (3 unless set: by then the start sound has ended, and so has the work done once after the
# first frame). Every PROGRAM given runs at the same time on the benchmark's own X server, so a
# before-and-after pair shares one run. Each runs as IDLE_COPIES copies (3 unless set), started in
# turn with the other programs' copies, 137 ms apart, and its figures are the copies' mean and
# range: one copy's figure tells as much of the processor the system gave it as of the program.
# The floor the read-outs set: three timers (950, 550 and 1050 ms) tick 3.8 times a second between
# them.
# With WAYLAND_SCALE=N the programs run on a Wayland desktop instead: a weston of the benchmark's
# own, its output at scale N, inside the benchmark's X server.
# Usage: bench/idle.sh SECONDS PROGRAM [PROGRAM]...   (a PROGRAM may carry arguments: "bare_sdl ticks")
# e.g. bench/idle.sh 60 build/nebulark "build/bench/bare_sdl ticks"
# The floor under the game: "build/bench/idle_floor" only wakes on the same timers, and
# "build/bench/idle_floor copies" also sends the X server one copy request a tick, as the game does.
set -euo pipefail
seconds=${1:?usage: bench/idle.sh SECONDS PROGRAM [PROGRAM]...}
shift
[ $# -ge 1 ] || { echo "usage: bench/idle.sh SECONDS PROGRAM [PROGRAM]..." >&2; exit 2; }
copies=${IDLE_COPIES:-3}
[[ $copies =~ ^[1-9][0-9]?$ ]] || { echo "IDLE_COPIES must be a number from 1 to 99" >&2; exit 2; }
source "$(dirname "$0")/../tests/support/x_server.bash"
source "$(dirname "$0")/session_bus.bash"
client_env=()
if [ -n "${WAYLAND_SCALE:-}" ]; then
  [[ $WAYLAND_SCALE =~ ^[123]$ ]] || { echo "WAYLAND_SCALE must be 1, 2 or 3" >&2; exit 2; }
  source "$(dirname "$0")/../tests/support/weston.bash"
  start_x_server 3840x2400x24 || { echo "cannot start an X server (Xvfb)" >&2; exit 1; }
  start_weston "$WAYLAND_SCALE" || { stop_x_server; echo "cannot start weston" >&2; exit 1; }
  weston_point $((weston_size[0] - 1)) $((weston_size[1] - 1))  # where it draws nothing new
  client_env=("${wayland_env[@]}")
else
  start_x_server || { echo "cannot start an X server (Xvfb)" >&2; exit 1; }
fi
start_session_bus || true
programs=("$@")
pids=() of=()  # each copy's process, and the index of its program
work=$(mktemp -d)
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; stop_session_bus; [ -n "${WAYLAND_SCALE:-}" ] && stop_weston; stop_x_server; rm -rf "$work"' EXIT
for ((copy = 0; copy < copies; copy++)); do
  for i in "${!programs[@]}"; do
    # shellcheck disable=SC2086 # split on purpose: a program with its arguments
    env "${client_env[@]}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ${programs[$i]} >/dev/null 2>&1 &
    pids+=($!) of+=("$i")
    # Each program's timers count from its own start. Started together, copies tick in the same
    # millisecond, and one that wakes on a processor another has just woken finds it warm and pays
    # half as much (0.025 against 0.052 % for two copies of the game held on one processor). 137 ms
    # apart, no two start in the same phase of the read-outs' 50 ms grid.
    sleep 0.137
  done
done
sleep "${IDLE_WARMUP:-3}"

# sample PID: "name switches nanoseconds" for each thread alive now (its name from /proc).
sample() {
  for task in /proc/"$1"/task/*; do
    echo "$(tr ' ' _ <"$task/comm") $(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status") $(cut -d' ' -f1 "$task/schedstat")"
  done 2>/dev/null
}
for k in "${!pids[@]}"; do sample "${pids[$k]}" >"$work/$k.before"; done
sleep "$seconds"
for k in "${!pids[@]}"; do
  kill -0 "${pids[$k]}" 2>/dev/null || { echo "${programs[${of[$k]}]}: ended before the end of the measurement" >&2; exit 1; }
  sample "${pids[$k]}" >"$work/$k.after"
  echo "$k ${of[$k]}" >>"$work/copies"
done
echo "command: ${WAYLAND_SCALE:+WAYLAND_SCALE=$WAYLAND_SCALE }IDLE_COPIES=$copies bench/idle.sh $seconds $*  ($(session_bus_note))"
# The goals: on X11, and on Wayland, where every frame wakes the program once more for the
# compositor's release of the buffer it read.
if [ -n "${WAYLAND_SCALE:-}" ]; then goals="8 0.1"; else goals="6 0.05"; fi
python3 - "$seconds" "$work" "$goals" "${programs[@]}" <<'PY'
import statistics, sys
seconds, work, goals, programs = float(sys.argv[1]), sys.argv[2], sys.argv[3].split(), sys.argv[4:]
def read(path):
    threads = {}
    for n, line in enumerate(open(path)):
        name, switches, ns = line.split()
        threads[f"{n}:{name}"] = (int(switches), int(ns))
    return threads
def per_thread(k):
    b, a = read(f"{work}/{k}.before"), read(f"{work}/{k}.after")
    per = {}
    for key, (s1, t1) in a.items():
        s0, t0 = b.get(key, (0, 0))
        name = key.split(":", 1)[1]
        s, t = per.get(name, (0, 0))
        per[name] = (s + s1 - s0, t + t1 - t0)
    return per, len(a)
copies = {}
for line in open(f"{work}/copies"):
    k, i = line.split()
    copies.setdefault(int(i), []).append(per_thread(k))
for i, program in enumerate(programs):
    wakes = [sum(s for s, _ in per.values()) / seconds for per, _ in copies[i]]
    shares = [sum(t for _, t in per.values()) / 1e9 / seconds * 100 for per, _ in copies[i]]
    print(f"{program}: {statistics.mean(wakes):.1f} wake-ups a second over its {copies[i][0][1]} threads "
          f"(goal <= {goals[0]}; copies {min(wakes):.1f} to {max(wakes):.1f}), {statistics.mean(shares):.3f} % of a core "
          f"(goal <= {goals[1]} %; copies {min(shares):.3f} to {max(shares):.3f})")
    names = {}
    for per, _ in copies[i]:
        for name, (s, t) in per.items():
            names.setdefault(name, []).append((s, t))
    for name, values in sorted(names.items(), key=lambda item: -sum(s for s, _ in item[1])):
        n = len(copies[i])
        print(f"    {name:<16} {sum(s for s, _ in values) / n / seconds:6.1f} a second  "
              f"{sum(t for _, t in values) / n / 1e9 / seconds * 100:.3f} %")
PY
