#!/usr/bin/env bash
# From a click on a target cell to changed pixels, seen from outside: bench/observer sends the press
# and the release through XTest and times the release to the first damage over the cell. The
# yardstick is bare_sdl answering a click by repainting a square around it, measured the same way
# in the same run. Each round starts each program afresh and clicks 16 cells not fired at before,
# in a random order.
# Usage: bench/click.sh BUILD_DIR [ROUNDS] [BEFORE_BUILD_DIR]   (it starts an X server and a session bus of its own)
set -euo pipefail
build=${1:-build}
rounds=${2:-10}
before=${3:-}
observer=$build/bench/observer
layout=$build/tests/print_layout
[ -x "$observer" ] || { echo "no $observer: install libxdamage-dev and libxtst-dev (scripts/install-deps.sh test) and rebuild" >&2; exit 1; }
[ -x "$layout" ] || { echo "no $layout: build with the tests" >&2; exit 1; }
source "$(dirname "$0")/../tests/support/x_server.bash"
source "$(dirname "$0")/session_bus.bash"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_x_server || { echo "cannot start an X server (Xvfb)" >&2; exit 1; }
start_session_bus || true
out=$(mktemp)
trap 'rm -f "$out"; stop_session_bus; stop_x_server' EXIT

# The middles of the 64 target cells ("Row3(5) left top width height" in the layout).
mapfile -t cells < <("$layout" | awk '$1 ~ /^Row[1-8]\([0-7]\)$/ {print int($2 + $4 / 2) "," int($3 + $5 / 2)}')
[ "${#cells[@]}" -eq 64 ] || { echo "the layout lists ${#cells[@]} target cells, not 64" >&2; exit 1; }

names=("game" "bare SDL, repainting a square")
commands=("$build/nebulark" "$build/bench/bare_sdl clicks")
if [ -n "$before" ]; then
  names+=("game before ($before)")
  commands+=("$before/nebulark")
fi
echo "command: bench/click.sh $build $rounds${before:+ $before}  (observer, $rounds rounds of 16 clicks; $(session_bus_note))"
for round in $(seq "$rounds"); do
  args=()
  for cell in $(printf '%s\n' "${cells[@]}" | shuf -n 16); do args+=(--click "$cell"); done
  for i in "${!commands[@]}"; do
    # shellcheck disable=SC2086 # split on purpose: a program with its arguments
    "$observer" "${args[@]}" -- ${commands[$i]} | awk -v i="$i" '{print i, $1, $2}' >>"$out"
  done
done

python3 - "$out" "${names[@]}" <<'PY'
import statistics, sys
out, names = sys.argv[1], sys.argv[2:]
clicks = {i: [] for i in range(len(names))}
missed = {i: 0 for i in range(len(names))}
for line in open(out):
    i, name, value = line.split()
    if name == "click_ms": clicks[int(i)].append(float(value))
    if name == "missed_clicks": missed[int(i)] += int(value)
m = {i: statistics.median(v) for i, v in clicks.items()}
for i, name in enumerate(names):
    print(f"  {name:<40} click to changed pixels {m[i]:.3f} ms (median of {len(clicks[i])}; {missed[i]} changed nothing)")
for i in [0] + ([2] if len(names) > 2 else []):
    print(f"  {names[i]} / {names[1]}: {m[i] / m[1]:.2f}")
PY
