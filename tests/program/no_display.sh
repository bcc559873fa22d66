#!/usr/bin/env bash
# Without a display the program says so in one line and exits with status 1, without crashing and
# without running on invisibly: with DISPLAY unset, with DISPLAY naming a server that is not there,
# and with no video driver named by the user.
set -u
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failed=0
check() {  # NAME ENV...
  local name=$1
  shift
  # The limit only stops a program that would otherwise run on for ever.
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" SDL_AUDIODRIVER=dummy timeout 60 "$program" 2>"$err"
  local status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL: $name: expected exit status 1, got $status"; cat "$err"; failed=1
  elif [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q '^nebulark: ' "$err"; then
    echo "FAIL: $name: expected one line starting 'nebulark: ' on stderr, got:"; cat "$err"; failed=1
  else
    echo "ok: $name: $(cat "$err")"
  fi
}
check "DISPLAY unset" -u DISPLAY
# Display numbers this high are not used by anyone; no server answers there.
check "no server at DISPLAY" DISPLAY=:6789
exit "$failed"
