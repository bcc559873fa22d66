# Shared by the program tests that drive the real window: an X server of the test's own, the
# window's layout as the game itself gives it, starting the program and waiting for its first
# frame, clicking at a control, asking it to close as a window manager's close box would, waiting
# for it to end, and tidying up every process and file started here.
# Sourced, not run; the file name keeps it out of the test list. The build passes the program that
# prints the layout in NEBULARK_LAYOUT.

# has_part NAME: whether the program has the back end's optional part of that name (x11, wayland),
# as the build says in NEBULARK_PARTS; all of them when run without it.
has_part() { [ -z "${NEBULARK_PARTS+set}" ] || [[ " $NEBULARK_PARTS " == *" $1 "* ]]; }

# Without the tools the test cannot run at all: it says so and is counted as skipped.
skip() {
  echo "skipped: $*"
  exit 77
}
for tool in Xvfb xdotool import xprop xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || skip "needs $tool (./test.sh installs it)"
done

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.bash"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do [ -n "$p" ] && kill "$p" 2>/dev/null; done
  # What has not ended 5 s after that is ended outright, so that a test never hangs here.
  local p deadline=$((SECONDS + 5))
  for p in "${pids[@]}"; do
    [ -n "$p" ] || continue
    while kill -0 "$p" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
    kill -KILL "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  # Processes the program's opener started on our behalf leave their pid in such a file.
  for file in "$work"/opener.pids "$work"/*/opener.pids; do
    [ -f "$file" ] || continue
    while read -r p; do kill "$p" 2>/dev/null; done <"$file"
  done
  stop_x_server
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/stderr" ] && { echo "program stderr:"; cat "$work/stderr"; }
  exit 1
}

# A test that needs another screen sets own_screen before it sources this file.
start_x_server "${own_screen:-}" || skip "cannot start an X server of its own (Xvfb)"

# The layout: ctl_left, ctl_top, ctl_width and ctl_height of every control by name ("cmdMute", "Row3(5)").
[ -x "${NEBULARK_LAYOUT:-}" ] || fail "NEBULARK_LAYOUT must name the build's print_layout program"
declare -A ctl_left ctl_top ctl_width ctl_height
while read -r name l t w h; do
  ctl_left[$name]=$l ctl_top[$name]=$t ctl_width[$name]=$w ctl_height[$name]=$h
done < <("$NEBULARK_LAYOUT")
[ -n "${ctl_left[cmdMute]:-}" ] || fail "the layout from $NEBULARK_LAYOUT lists no cmdMute"
# centre NAME: "X Y", the middle of a control.
centre() {
  [ -n "${ctl_left[$1]:-}" ] || fail "no control named $1 in the layout"
  local x=${ctl_left[$1]} y=${ctl_top[$1]} w=${ctl_width[$1]} h=${ctl_height[$1]}
  echo $((x + w / 2)) $((y + h / 2))
}

# The four picture buttons, at their centres.
read -r end_game_x end_game_y < <(centre cmdEndGame)
read -r mute_x mute_y < <(centre cmdMute)
read -r buy_now_x buy_now_y < <(centre cmdBuyNow)
read -r new_game_x new_game_y < <(centre cmdStartGame)
# A pixel of the target board's grid lines, the second of which lies 47 pixels into the grid
# picture: black until the first frame is on screen.
grid_probe_x=$((${ctl_left[img_fedgrid]} + 47)) grid_probe_y=$((${ctl_top[Row1(0)]} + 28))

# launch_program PROGRAM [VAR=value ...]: runs it in the background with the given environment
# and sets $pid and $wid as soon as its window is mapped, before anything may be drawn in it.
launch_program() {
  local program=$1
  shift
  : >"$work/stderr"
  env SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$@" "$program" 2>"$work/stderr" &
  pid=$!
  pids+=("$pid")
  wait_for_window --onlyvisible
}

# wait_for_window [--onlyvisible]: sets $wid once the program $pid has made its window (and mapped
# it, with --onlyvisible); fails if the program ends first or 30 s pass.
wait_for_window() {
  wid=
  local deadline=$((SECONDS + 30))
  while [ -z "$wid" ]; do
    wid=$(xdotool search "$@" --pid "$pid" --name '^Nebulark$' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    [ "$SECONDS" -ge "$deadline" ] && fail "no window appeared within 30 s"
    sleep 0.02
  done
}

# probe X Y: the colour of one pixel of the window, "R G B".
# import waits for ever on a window that has gone (a program that ended): it is given 20 s.
probe() { timeout 20 import -window "$wid" -crop "1x1+$1+$2" +repage -depth 8 rgb:- 2>/dev/null | od -An -tu1 | xargs; }

# start_program PROGRAM [VAR=value ...]: as launch_program, then waits for the first frame.
start_program() {
  launch_program "$@"
  local deadline=$((SECONDS + 30))
  until [ "$(probe "$grid_probe_x" "$grid_probe_y")" != "0 0 0" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before drawing its first frame"
    [ "$SECONDS" -ge "$deadline" ] && fail "the window showed no frame within 30 s"
    sleep 0.02
  done
}

# click X Y: a real press and release at a pixel of the client area.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

# wait_for_change X Y COLOUR SECONDS: waits until the pixel at X Y is no longer COLOUR ("R G B");
# returns 1 if it still is after that long.
wait_for_change() {
  local deadline=$((SECONDS + $4))
  while [ "$(probe "$1" "$2")" = "$3" ]; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.02
  done
}

# What a window manager does for the close box: a WM_DELETE_WINDOW message (xdotool can only
# destroy the window, which the program sees as a broken display, not a close request).
close_box() {
  if [ ! -x "$work/close_request" ]; then
    "${CC:-cc}" -x c -o "$work/close_request" - -lX11 <<'C' || fail "cannot build the close-request helper (needs cc and libx11-dev)"
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    Window window = (Window)strtoul(argv[1], NULL, 0);
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
C
  fi
  xprop -id "$wid" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "the window does not take WM_DELETE_WINDOW"
  "$work/close_request" "$wid" || fail "could not send the close request"
}

# readout_shown: a checksum of what the fastest read-out (a new frame every 550 ms) shows now.
readout_shown() {
  timeout 20 import -window "$wid" -depth 8 \
    -crop "${ctl_width[AniDisplayed2]}x${ctl_height[AniDisplayed2]}+${ctl_left[AniDisplayed2]}+${ctl_top[AniDisplayed2]}" \
    rgb:- 2>/dev/null | md5sum
}

# caught_up: waits until the program has handled every click sent before this was called, and
# fails if it ends or stops drawing. Clicks and the read-outs' ticks are handled in turn on the
# window's one thread, and a tick is drawn in the same round as the events that came before it; so
# once the fastest read-out has shown two new frames since the call, a round that began after the
# clicks has been drawn.
caught_up() {
  local seen now changes=0 deadline=$((SECONDS + 10))
  seen=$(readout_shown)
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$pid" 2>/dev/null || return 1
    now=$(readout_shown)
    if [ "$now" != "$seen" ]; then
      seen=$now changes=$((changes + 1))
      [ "$changes" -ge 2 ] && return 0
    fi
    sleep 0.02
  done
  return 1
}

# still_running: the program is alive, and has handled what was sent to it.
still_running() { caught_up; }

# wait_for_end SECONDS: waits for the program to end and sets $status; fails if it does not.
wait_for_end() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -ge "$deadline" ] && fail "the program was still running after $1 s"
    sleep 0.05
  done
  wait "$pid"
  status=$?
  local others=() p
  for p in "${pids[@]}"; do [ "$p" != "$pid" ] && others+=("$p"); done
  pids=("${others[@]}")
}
