#!/usr/bin/env bash
# Started with standard input, output or error closed, as some launchers and session managers do,
# the program still opens its window and ends cleanly, even when it has a line to say about its
# scale first: a closed descriptor is opened on /dev/null before anything else, so the connection
# to the X server cannot take it and that line cannot go into the connection, where it left the
# program waiting for a reply for ever, deaf to every signal but SIGKILL.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"

# Each case: name, descriptors closed, a setting for the environment (or -), the arguments; all on
# the 1024 x 768 screen.
while IFS='|' read -r -u 3 name closed setting arguments; do
  [ "$setting" = - ] && setting=
  # Closed in a subshell that then becomes the program, so that $! is the program's pid.
  # shellcheck disable=SC2086 # the setting and the arguments are words from the table below
  (
    for fd in $closed; do eval "exec $fd>&-"; done
    exec env SDL_AUDIODRIVER=dummy $setting "$program" $arguments
  ) &
  pid=$!
  pids+=("$pid")
  wait_for_window --onlyvisible
  for fd in $closed; do
    [ "$(readlink "/proc/$pid/fd/$fd")" = /dev/null ] || fail "$name: descriptor $fd is $(readlink "/proc/$pid/fd/$fd"), not /dev/null"
  done
  close_box
  wait_for_end 10
  [ "$status" -eq 0 ] || fail "$name: expected exit status 0, got $status"
  echo "ok: $name: the window came up and the close box ended the program with status 0"
done 3<<'CASES'
stderr closed, a scale that is not one|2|-|--scale 9
stderr closed, a bad scale in the environment|2|NEBULARK_SCALE=x|
stderr closed, a scale too large for the screen|2|-|--scale 3
all three closed, a scale that is not one|0 1 2|-|--scale 9
CASES
