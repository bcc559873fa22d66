#!/usr/bin/env bash
# Start-up of the Windows game under Wine against a bare SDL2 program cross-built the same way
# (bench/bare_sdl.cpp: the same SDL libraries, a window of the game's size drawn into its own
# surface, one frame), each as a whole process from its start to its first presented frame, run
# alternately in one run on an X server of its own with a window manager. One Wine prefix and one
# running wineserver serve every run, as they do on a player's desktop; hyperfine times rounds of
# a few runs each, and the medians over all rounds are compared.
# Usage: bench/wine_startup.sh [BUILD_WINDOWS_DIR] [ROUNDS]   (it starts an X server of its own)
set -euo pipefail
build=${1:-build-windows}
rounds=${2:-5}
game=$(realpath "$build/nebulark_first_frame.exe")
bare=$(realpath "$build/bench/bare_sdl.exe")
for tool in wine wineboot wineserver Xvfb openbox xprop hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "wine_startup: $tool is not installed" >&2; exit 1; }
done

source "$(dirname "$0")/../tests/support/x_server.bash"
out=$(mktemp -d /tmp/nebulark-wine-bench.XXXXXX)
window_manager=
finish() {
  wineserver -k 2>/dev/null || true
  [ -n "$window_manager" ] && { kill "$window_manager" 2>/dev/null; wait "$window_manager" 2>/dev/null; } || true
  stop_x_server
  rm -rf "$out"
}
trap finish EXIT
start_x_server || { echo "wine_startup: cannot start an X server (Xvfb)" >&2; exit 1; }
openbox >/dev/null 2>&1 &
window_manager=$!
for _ in $(seq 300); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

export WINEPREFIX=$out/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=dummy
wineboot -i >/dev/null 2>&1
wineserver -w
wineserver -p  # stays up between the runs

echo "command: bench/wine_startup.sh $build $rounds  (hyperfine -N --warmup 2 --runs 5 'wine $game' 'wine $bare', $rounds rounds)"
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 2 --runs 5 --style none --export-json "$out/round$round.json" "wine $game" "wine $bare" >/dev/null 2>&1
done
python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
game, bare = [], []
for r in range(1, rounds + 1):
    results = json.load(open(f"{out}/round{r}.json"))["results"]
    game += results[0]["times"]
    bare += results[1]["times"]
g, b = statistics.median(game), statistics.median(bare)
print(f"start-up to first frame under Wine (median of {len(game)} runs each): game {g*1000:.1f} ms, "
      f"bare SDL {b*1000:.1f} ms, ratio {g/b:.2f} (goal <= 1.25)")
PY
