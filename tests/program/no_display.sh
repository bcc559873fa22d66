#!/usr/bin/env bash
# Without a display the program says so in one line and exits with status 1, without crashing.
set -u
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" 2>"$err"
status=$?
if [ "$status" -ne 1 ]; then echo "expected exit status 1 without a display, got $status"; cat "$err"; exit 1; fi
lines=$(wc -l <"$err")
if [ "$lines" -ne 1 ] || ! grep -q '^nebulark: ' "$err"; then
  echo "expected one line starting 'nebulark: ' on stderr, got:"; cat "$err"; exit 1
fi
echo "ok: $(cat "$err")"
