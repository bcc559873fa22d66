#!/usr/bin/env bash
# Installs what is missing, builds Nebulark and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
echo "Building in build/ ..."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNEBULARK_TESTS=OFF -DNEBULARK_BENCH=OFF >/dev/null
# Everything the install takes (the manual page too), so that `cmake --install build` works after this.
cmake --build build
echo "Starting Nebulark"
exec build/nebulark
