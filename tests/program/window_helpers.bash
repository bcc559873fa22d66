# Shared by the program tests that drive the real window: start the program, find its window,
# click at a pixel of the client area, ask it to close as a window manager's close box would,
# wait for it to end, and tidy up every process and file started here.
# Sourced, not run; the file name keeps it out of the test list.

if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no DISPLAY (run under xvfb-run, as ./test.sh does)"
  exit 0
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  # Processes the program's opener started on our behalf leave their pid in this file.
  if [ -f "$work/opener.pids" ]; then
    while read -r p; do kill "$p" 2>/dev/null; done <"$work/opener.pids"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/stderr" ] && { echo "program stderr:"; cat "$work/stderr"; }
  exit 1
}

# start_program PROGRAM [VAR=value ...]: runs it in the background with the given environment
# and sets $pid and $wid once its window is on screen.
start_program() {
  local program=$1
  shift
  : >"$work/stderr"
  env SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$@" "$program" 2>"$work/stderr" &
  pid=$!
  pids+=("$pid")
  wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Nebulark$' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window appeared within 10 s"
}

# click X Y: a real press and release at a pixel of the client area.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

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

# still_running: the program is alive a moment later.
still_running() {
  sleep 0.5
  kill -0 "$pid" 2>/dev/null
}

# wait_for_end SECONDS: waits for the program to end and sets $status; fails if it does not.
wait_for_end() {
  local limit=$(( $1 * 10 ))
  for _ in $(seq "$limit"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program was still running after $1 s"
  wait "$pid"
  status=$?
  pids=("${pids[@]/$pid}")
}

# The four picture buttons, at their centres.
end_game_x=89 end_game_y=163      # cmdEndGame (20,148) 138 x 31
mute_x=527 mute_y=88              # cmdMute (478,72) 98 x 33
buy_now_x=671 buy_now_y=127       # cmdBuyNow (604,72) 135 x 111
