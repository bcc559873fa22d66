#!/usr/bin/env bash
# The program on a Wayland desktop: under a compositor of the test's own (weston, inside the test's
# X server), with its output at scale 1 and then 2. The window's pixels are the window composed
# from the catalogue's pictures drawn at that scale, exactly (the output's pixels are the X
# server's, so a screenshot reads them as they are shown); a real click on a target cell fires
# there; END GAME ends the program with status 0; and nothing is said on stderr. Where no Wayland
# window can be made (no EGL, which SDL needs for every window there), the game opens on X11.
set -u
program=$1
command -v weston >/dev/null 2>&1 || { echo "skipped: needs weston (./test.sh installs it)"; exit 77; }
command -v wayland-info >/dev/null 2>&1 || command -v weston-info >/dev/null 2>&1 ||
  { echo "skipped: needs wayland-info (wayland-utils)"; exit 77; }
# Weston's window holds 1800 x 1100 units at up to 2x; the pointer enters it from the screen beyond.
own_screen=3840x2400x24
source "$(dirname "$0")/window_helpers.bash"
source "$(dirname "$0")/../support/weston.bash"
[ -x "${NEBULARK_FRAME_MATCH:-}" ] || fail "NEBULARK_FRAME_MATCH must name the build's frame_match program"
trap 'stop_weston; cleanup' EXIT

# park: weston's pointer in the bottom-right corner of its output, which no window covers, so that
# the cursor it draws is not in the window's pixels.
park() { weston_point $((weston_size[0] - 1)) $((weston_size[1] - 1)); }
# matches SCALE [ROW COL]: a screenshot of the desktop shows the whole window as it should be (with
# a shot's marker in that target cell); sets window_x window_y, and differing when it does not.
matches() {
  import -window root "$work/desktop.png" 2>/dev/null || return 1
  local out
  out=$("$NEBULARK_FRAME_MATCH" "$work/desktop.png" "$@" 2>&1)
  local status=$?
  read -r _ window_x window_y < <(grep '^window ' <<<"$out")
  differing=$(sed -n 's/^differing //p' <<<"$out")
  return $status
}
# wait_matching SECONDS SCALE [ROW COL]: until the screenshot matches. The pointer is parked again
# each time, should weston have missed a move (its cursor is in the screenshot). A screenshot that
# never matched is kept for a look.
wait_matching() {
  local seconds=$1 deadline
  shift
  deadline=$((SECONDS + seconds))
  until matches "$@"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    if [ "$SECONDS" -ge "$deadline" ]; then
      kept=$(mktemp --tmpdir nebulark-wayland-XXXXXX.png) && cp "$work/desktop.png" "$kept" &&
        echo "the last screenshot: $kept"
      return 1
    fi
    park
    sleep 0.1
  done
}

# At 2x SDL's own surface is enlarged by the compositor: only the back end's Wayland part is exact.
scales=1
has_part wayland && scales="1 2"
for scale in $scales; do
  start_weston "$scale" || skip "weston did not come up on the test's X server"
  park
  : >"$work/stderr"
  # Under LeakSanitizer, Mesa's EGL, which SDL loads for every Wayland window and unloads with it,
  # leaves allocations whose callers cannot be named once it is gone, nor kept out by name.
  env "${wayland_env[@]}" SDL_AUDIODRIVER=dummy ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0} \
    "$program" 2>"$work/stderr" &
  pid=$!
  pids+=("$pid")
  wait_matching 30 "$scale" ||
    fail "at scale $scale the window never matched the pictures drawn at ${scale}x (last: ${differing:-no window} pixels differ)"
  cp "$work/desktop.png" "$work/first_frame_${scale}x.png"
  echo "ok: at scale $scale every pixel of the window is the pictures drawn at ${scale}x"

  # A shot at the target cell in row 3, column 5, clicked at its middle in the output's pixels.
  # On a busy machine weston's X11 back end now and then does not pass a click on (the window then
  # shows no marker anywhere): the click is sent again, which, had it been taken, is only refused.
  read -r x y < <(centre "Row3(5)")
  for attempt in 1 2 3; do
    weston_point $((window_x + x * scale)) $((window_y + y * scale))
    xdotool click 1
    park
    wait_matching 10 "$scale" 2 5 && break
    [ "$attempt" -eq 3 ] &&
      fail "at scale $scale three clicks at Row3(5) showed no marker there (last: ${differing:-no window} pixels differ)"
    echo "a click at Row3(5) showed nothing within 10 s; clicking again"
  done
  echo "ok: at scale $scale a click on a target cell fired there, and the window is otherwise as it should be"

  weston_point $((window_x + end_game_x * scale)) $((window_y + end_game_y * scale))
  xdotool click 1
  wait_for_end 10
  [ "$status" -eq 0 ] || fail "at scale $scale END GAME ended with status $status"
  [ -s "$work/stderr" ] && fail "at scale $scale the program wrote to stderr"
  echo "ok: at scale $scale END GAME ended the program with status 0, and nothing was said on stderr"
  stop_weston
done

# Without EGL (libglvnd given no vendor) SDL's Wayland driver starts but makes no window: the game
# opens on the X server instead, silently, and plays there.
start_weston 1 || skip "weston did not come up on the test's X server"
# (SDL's Wayland driver, stopped after the window it could not make, leaves 773 bytes behind.)
start_program "$program" "XDG_RUNTIME_DIR=$weston_dir" WAYLAND_DISPLAY=wayland-test \
  __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0}
[ -s "$work/stderr" ] && fail "opening on X11 instead said on stderr: $(cat "$work/stderr")"
click "$end_game_x" "$end_game_y"
wait_for_end 10
[ "$status" -eq 0 ] || fail "on X11 after Wayland made no window, END GAME ended with status $status"
echo "ok: with no EGL for Wayland the window opened on X11, said nothing, and END GAME ended it with status 0"
stop_weston
