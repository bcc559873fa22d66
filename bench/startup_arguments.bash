# What the start-up benchmarks share: their arguments BUILD_DIR [ROUNDS] [BEFORE_BUILD_DIR] (into
# build, rounds and before), bench/observer that watches each run, and no sound device.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/x_server.bash"
build=${1:-build}
rounds=${2:-30}
before=${3:-}
observer=$build/bench/observer
[ -x "$observer" ] || { echo "no $observer: install libxdamage-dev and libxtst-dev (scripts/install-deps.sh test) and rebuild" >&2; exit 1; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
