#!/usr/bin/env bash
# CPU time the real program uses over 30 s of idling with the read-outs running, read from /proc.
# Usage: bench/idle_cpu.sh PROGRAM [SECONDS]   (run under xvfb-run, or with DISPLAY set)
set -euo pipefail
program=${1:-build/nebulark}
seconds=${2:-30}
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
echo "command: bench/idle_cpu.sh $program $seconds"
python3 -c "used=($after-$before)/$hz; print(f'idle CPU: {used*1000:.0f} ms over {$seconds} s = {100*used/$seconds:.2f} % of one core (goal <= 0.5 %)')"
