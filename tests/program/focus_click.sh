#!/usr/bin/env bash
# Under a window manager, with another window focused (the browser the store button opened, say),
# the click on a target cell that brings the game back to the front is a shot, and fires.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"
for tool in openbox xmessage; do command -v "$tool" >/dev/null 2>&1 || skip "needs $tool (./test.sh installs it)"; done

# A screen with room for the game and, clear of it, the other window.
start_x_server 1280x1024x24 || skip "cannot start an X server of its own (Xvfb)"
mkdir "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home XDG_CACHE_HOME=$work/home openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  [ "$SECONDS" -ge "$deadline" ] && { cat "$work/openbox.log"; fail "the window manager did not come up"; }
  sleep 0.05
done

# The other window first: once the window manager has mapped it, it is past its start, and maps
# the game's window too. A window asked for while the manager is still starting is sometimes never
# mapped (2 runs in 24 side by side), and the game would give up on its window after 10 s; so the
# other window is opened afresh each 5 s until one is mapped, for at most 30 s.
other=
deadline=$((SECONDS + 30))
until [ -n "$other" ]; do
  [ "$SECONDS" -ge "$deadline" ] && fail "the other window did not appear"
  xmessage -geometry -0-0 -name other_window "another window" &
  pids+=($!)
  tried=$((SECONDS + 5))
  until [ -n "$other" ] || [ "$SECONDS" -ge "$tried" ]; do
    other=$(xdotool search --onlyvisible --classname other_window 2>/dev/null | head -1)
    sleep 0.05
  done
  [ -n "$other" ] || kill "${pids[-1]}" 2>/dev/null
done
start_program "$program"

for cell in 'Row2(2)' 'Row5(6)' 'Row8(1)'; do
  read -r x y < <(centre "$cell")
  before=$(probe "$x" "$y")
  # Asked again until the window manager has done it: xdotool's own --sync waits with no limit,
  # and a request made while the manager is busy may be dropped.
  deadline=$((SECONDS + 10))
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$other" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "could not give the other window the focus"
    xdotool windowactivate "$other" 2>/dev/null
    sleep 0.1
  done
  click "$x" "$y"
  wait_for_change "$x" "$y" "$before" 10 || fail "the click on $cell that brought the game back did not fire"
  # The window manager marks the game active in its own time, which may come after the shot is drawn.
  deadline=$((SECONDS + 10))
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "the click on $cell did not give the game the focus"
    sleep 0.05
  done
done
close_box
wait_for_end 10
[ "$status" -eq 0 ] || fail "expected exit status 0, got $status"
echo "ok: three clicks that took the focus back from another window each fired"
