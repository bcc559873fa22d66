#!/usr/bin/env bash
# The real program on every depth an X server offers and on a screen smaller than the window: it
# draws, takes a shot at a target cell and ends cleanly at the close box, without a word on stderr
# (a 16-bit screen once corrupted the heap). On an 8-bit screen, where SDL has no surface for the
# window at all, it stops with one line and status 1. On 640 x 480 the window's top-left corner
# stays on the screen, so the leftmost target column can be clicked.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"

play_one_shot() {  # NAME CELL
  read -r x y < <(centre "$2")
  local before
  before=$(probe "$x" "$y")
  click "$x" "$y"
  wait_for_change "$x" "$y" "$before" 10 || fail "$1: the shot at $2 left no marker"
  close_box
  wait_for_end 10
  [ "$status" -eq 0 ] || fail "$1: expected exit status 0, got $status"
  [ -s "$work/stderr" ] && fail "$1: the program wrote to stderr"
}

for depth in 15 16 24 30; do
  start_x_server "1024x768x$depth" || skip "Xvfb offers no $depth-bit screen"
  start_program "$program"
  play_one_shot "depth $depth" 'Row3(3)'
  echo "ok: on a $depth-bit screen the window drew, took a shot and ended cleanly"
done

start_x_server 1024x768x8 || skip "Xvfb offers no 8-bit screen"
SDL_AUDIODRIVER=dummy "$program" 2>"$work/stderr" &
pid=$!
pids+=("$pid")
wait_for_end 30
if [ "$status" -eq 1 ]; then
  [ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q '^nebulark: ' "$work/stderr" ||
    fail "8 bits: expected one line starting 'nebulark: ', got: $(cat "$work/stderr")"
  echo "ok: on an 8-bit screen the program said so in one line: $(cat "$work/stderr")"
else
  fail "8 bits: expected status 1 (SDL has no surface for such a window), got $status"
fi

start_x_server 640x480x24 || skip "cannot start an X server of its own (Xvfb)"
start_program "$program"
read -r wx wy < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
[ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] || fail "on 640 x 480 the window's top-left corner lies off the screen at ($wx, $wy)"
play_one_shot "640 x 480" 'Row5(0)'
echo "ok: on 640 x 480 the window lies at ($wx, $wy) and its leftmost target column takes shots"
