#!/usr/bin/env bash
# When the desktop does not do its part the program is never left hanging: under a window manager
# that never maps its window, an interrupt, a termination request or a hang-up still ends it at
# once with status 0, and left alone it gives up after 10 s with one line and status 1; an X server
# that dies under it leaves one line of the game's own and status 1.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"
command -v "${CC:-cc}" >/dev/null 2>&1 || skip "needs a C compiler and libx11-dev to build a window manager"

# A window manager that takes over every request to map a window and grants none.
"${CC:-cc}" -x c -o "$work/never_maps" - -lX11 <<'C' || fail "cannot build the window manager (needs cc and libx11-dev)"
#include <X11/Xlib.h>
#include <stdio.h>
int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    puts("managing");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
C
"$work/never_maps" >"$work/manager.out" &
manager=$!
pids+=("$manager")
deadline=$((SECONDS + 30))
until grep -q managing "$work/manager.out"; do
  kill -0 "$manager" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || fail "the window manager did not start"
  sleep 0.02
done

# start_unmapped: starts the program, with the signals a terminal gives it (a script's background
# job would ignore interrupts), and waits until its window exists, waiting to be mapped.
start_unmapped() {
  : >"$work/stderr"
  env --default-signal=INT,TERM,HUP SDL_AUDIODRIVER=dummy "$program" 2>"$work/stderr" &
  pid=$!
  pids+=("$pid")
  wait_for_window
}

for signal in INT TERM HUP; do
  start_unmapped
  sent=$(date +%s%N)
  kill -"$signal" "$pid"
  wait_for_end 10
  took=$((($(date +%s%N) - sent) / 1000000))
  [ "$status" -eq 0 ] || fail "SIG$signal while the window waited to be mapped: expected status 0, got $status"
  [ -s "$work/stderr" ] && fail "SIG$signal while the window waited to be mapped: the program wrote to stderr"
  [ "$took" -le 1000 ] || fail "SIG$signal while the window waited to be mapped: the program took $took ms to end"
  echo "ok: SIG$signal while the window waited to be mapped ended the program with status 0 in $took ms"
done

start_unmapped
wait_for_end 30
[ "$status" -eq 1 ] || fail "a window never mapped: expected status 1, got $status"
[ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q '^nebulark: ' "$work/stderr" ||
  fail "a window never mapped: expected one line starting 'nebulark: '"
echo "ok: a window never mapped: $(cat "$work/stderr")"

# The X server dies under a running game, on a server of its own with no window manager.
kill "$manager"
wait "$manager" 2>/dev/null
start_x_server || skip "cannot start an X server of its own (Xvfb)"
start_program "$program"
kill -KILL "$x_server_pid"
wait "$x_server_pid" 2>/dev/null
x_server_pid=
wait_for_end 10
[ "$status" -eq 1 ] || fail "the X server died: expected status 1, got $status"
# Without the back end's X11 part, Xlib's own handler says it, in a line of its own.
said='nebulark: '
has_part x11 || said='X connection to '
[ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q "^$said" "$work/stderr" ||
  fail "the X server died: expected one line starting '$said'"
echo "ok: the X server died: $(cat "$work/stderr")"
