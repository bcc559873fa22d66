#!/usr/bin/env bash
# The options a packaged program answers without opening a window: --version and --help print one
# line each on stdout and end with status 0, with no display needed.
set -u
program=$1
build=$(dirname "$program")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
while IFS='|' read -r option expected; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" -ne 0 ] || [ "$(cat "$work/out")" != "$expected" ] || [ -s "$work/err" ]; then
    echo "FAIL: $option: status $status, stdout [$(cat "$work/out")], stderr [$(cat "$work/err")]; expected [$expected]"
    failed=1
  else
    echo "ok: $option: $expected"
  fi
done <<TABLE
--version|nebulark $version
--help|usage: nebulark [--scale 1|2|3] [--version] [--help]
-h|usage: nebulark [--scale 1|2|3] [--version] [--help]
TABLE
exit "$failed"
