#!/usr/bin/env bash
# Start-up and peak memory of the real program against a bare SDL2 program, each as a whole
# process from its start to its first presented frame, run alternately in one run under Xvfb:
# hyperfine times them in rounds of a few runs each, and the medians over all rounds are compared.
# Usage: bench/startup.sh BUILD_DIR [ROUNDS]   (run under xvfb-run, or with DISPLAY set)
set -euo pipefail
build=${1:-build}
rounds=${2:-10}
game=$build/nebulark_first_frame
bare=$build/bench/bare_sdl
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "command: bench/startup.sh $build $rounds  (hyperfine -N --warmup 2 --runs 5 $game $bare, $rounds rounds)"
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 2 --runs 5 --style none --export-json "$out/round$round.json" "$game" "$bare" >/dev/null 2>&1
done
peak() { /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -1; }
for i in $(seq 10); do echo "$(peak "$game") $(peak "$bare")"; done >"$out/peaks"
python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
game, bare = [], []
for r in range(1, rounds + 1):
    results = json.load(open(f"{out}/round{r}.json"))["results"]
    game += results[0]["times"]
    bare += results[1]["times"]
g, b = statistics.median(game), statistics.median(bare)
print(f"start-up to first frame (median of {len(game)} runs each): game {g*1000:.1f} ms, "
      f"bare SDL {b*1000:.1f} ms, ratio {g/b:.2f} (goal <= 1.25)")
peaks = [tuple(map(int, line.split())) for line in open(f"{out}/peaks")]
gp, bp = statistics.median(p[0] for p in peaks), statistics.median(p[1] for p in peaks)
print(f"peak resident memory (median of {len(peaks)}): game {gp/1024:.1f} MiB, bare SDL {bp/1024:.1f} MiB, "
      f"ratio {gp/bp:.2f} (goal <= 1.25)")
PY
