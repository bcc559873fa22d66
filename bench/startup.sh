#!/usr/bin/env bash
# Start-up and memory of the real program against a bare SDL2 program, both to their first
# presented frame, run side by side and alternately under Xvfb.
# Usage: bench/startup.sh BUILD_DIR   (run under xvfb-run, or with DISPLAY set)
set -euo pipefail
build=${1:-build}
game=$build/nebulark_first_frame
bare=$build/bench/bare_sdl
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
echo "command: hyperfine --warmup 5 --runs 40 $game $bare"
hyperfine -N --warmup 5 --runs 40 "$game" "$bare" --export-json /tmp/nebulark-startup.json | sed -n '1,20p'
python3 - <<'PY'
import json
r = json.load(open('/tmp/nebulark-startup.json'))['results']
game, bare = r[0]['mean'], r[1]['mean']
print(f"start-up to first frame: game {game*1000:.1f} ms, bare SDL {bare*1000:.1f} ms, ratio {game/bare:.2f} (goal <= 1.25)")
PY
peak() { /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -1; }
g=0; b=0
for i in 1 2 3 4 5; do g=$((g + $(peak "$game"))); b=$((b + $(peak "$bare"))); done
python3 -c "g=$g/5; b=$b/5; print(f'peak resident memory: game {g/1024:.1f} MiB, bare SDL {b/1024:.1f} MiB, ratio {g/b:.2f} (goal <= 1.25)')"
