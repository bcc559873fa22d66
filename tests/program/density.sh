#!/usr/bin/env bash
# The program on a screen of 200 % density: on its own X server of 3840 x 2160 whose resources
# say Xft.dpi 192, as a desktop at 200 % sets them, the window opens at 1524 x 1170 with every
# control at twice its place, and a whole game is played by real clicks at the window's pixels.
# Also the scale's command line: an unknown option, and bad values that fall back to the
# desktop's scale with one line naming the accepted ones.
set -u
program=$1
build=$(dirname "$program")
for tool in xrdb xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
# The helpers start the test's own server with this screen; it does not reset between clients,
# so it keeps its resources.
own_screen=3840x2160x24
source "$(dirname "$0")/window_helpers.bash"
has_part x11 || skip "the program is built without its X11 part, which reads Xft.dpi"

xrdb -nocpp -merge <<<"Xft.dpi: 192" || fail "xrdb could not set Xft.dpi"
xrdb -query | grep -q '^Xft.dpi:[[:space:]]*192$' || fail "the server did not keep Xft.dpi"

"$program" --fullscreen >/dev/null 2>"$work/usage"
status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
grep -q '^usage: nebulark \[--scale 1|2|3\] \[--version\] \[--help\]$' "$work/usage" || fail "no usage line: $(cat "$work/usage")"
echo "ok: an unknown option gives the usage line and status 2"

scale=2 width=1524 height=1170
# window_size: the client area as "W H".
window_size() { xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'; }
# shot NAME: the window's pixels as raw RGB, 3 bytes a pixel, row by row.
shot() {
  timeout 20 import -window "$wid" -depth 8 "rgb:$work/$1.rgb" 2>/dev/null || fail "cannot take a screenshot"
  [ "$(stat -c %s "$work/$1.rgb")" -eq $((width * height * 3)) ] || fail "the window is not $width x $height"
}
# at SHOT X Y: the physical pixel's "R G B".
at() { od -An -tu1 -j $((($3 * width + $2) * 3)) -N3 "$work/$1.rgb" | xargs; }
# logical SHOT X Y COLOUR: every physical pixel of the logical pixel (X, Y) has that colour.
logical() {
  local dx dy
  for dy in $(seq 0 $((scale - 1))); do
    for dx in $(seq 0 $((scale - 1))); do
      [ "$(at "$1" $(($2 * scale + dx)) $(($3 * scale + dy)))" = "$4" ] || return 1
    done
  done
}
# drawn SHOT: the blue grid line between target cells shows, two logical pixels wide.
drawn() { logical "$1" 57 310 "0 124 187" && logical "$1" 58 310 "0 124 187"; }
# wait_drawn NAME: takes shots until the first frame is up.
wait_drawn() {
  for _ in $(seq 100); do
    shot "$1"
    drawn "$1" && return
    sleep 0.05
  done
  fail "the window never showed its boards at scale $scale"
}

# with ARGUMENT...: a program to start that runs the game with those arguments (launch_program
# takes the environment only); exec keeps the pid that the window is found by.
with() {
  printf '#!/bin/sh\nexec "%s"' "$program" >"$work/with"
  printf ' "%s"' "$@" >>"$work/with"
  printf '\n' >>"$work/with"
  chmod +x "$work/with"
  echo "$work/with"
}
end_program() { kill "$pid"; wait "$pid" 2>/dev/null; pids=("${pids[@]/$pid}"); }

launch_program "$program"
[ "$(window_size)" = "$width $height" ] || fail "with Xft.dpi 192 the window is $(window_size), not $width $height"
wait_drawn first
[ -s "$work/stderr" ] && fail "the automatic scale said something on stderr"
echo "ok: Xft.dpi 192 opens the window at $width x $height with the grid where twice the layout puts it"
# The red grid crosses the player's board above the ships, at the seam of the second column.
logical first 430 270 "255 0 0" && logical first 431 270 "255 0 0" || fail "no red grid line at logical (430, 270)"
end_program

# Bad values are passed over for the desktop's scale, with one line naming the good ones.
check_bad() {  # check_bad WHAT PROGRAM [VAR=value]
  local what=$1
  shift
  launch_program "$@"
  [ "$(window_size)" = "$width $height" ] || fail "after $what the window is $(window_size), not the desktop's scale"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q "^nebulark: $what is not a scale; use 1, 2 or 3" "$work/stderr" ||
    fail "after $what stderr said: $(cat "$work/stderr")"
  end_program
}
check_bad "--scale 0" "$(with --scale 0)"
check_bad "--scale x" "$(with --scale=x)"
check_bad "NEBULARK_SCALE=7" "$program" NEBULARK_SCALE=7
echo "ok: --scale 0, --scale=x and NEBULARK_SCALE=7 each give one line naming 1, 2 or 3 and the desktop's scale"

launch_program "$(with --scale 1)" NEBULARK_SCALE=3
[ "$(window_size)" = "762 585" ] || fail "--scale 1 did not win over NEBULARK_SCALE and the desktop: $(window_size)"
end_program
echo "ok: --scale 1 wins over NEBULARK_SCALE=3 and Xft.dpi 192"

# A whole game by real clicks at the middles of the target cells, in physical pixels, until the
# message panel shows the win or the lose picture drawn at 2x.
press() { xdotool mousemove --window "$wid" "$1" "$2" click --delay 0 1; }
# The result pictures as the build drew them at 2x.
for result in img_win img_lose; do
  convert "$build/media/out/files/$result@2x.gif" "$work/$result.png" || fail "cannot read $result@2x.gif"
done
# panel_shows SHOT PICTURE: the message panel (304,70 159 x 106) matches the picture but for a trace.
panel_shows() {
  local off
  convert -size ${width}x$height -depth 8 "rgb:$work/$1.rgb" -crop $((159 * scale))x$((106 * scale))+$((304 * scale))+$((70 * scale)) +repage "$work/panel.png" ||
    fail "cannot cut the message panel out of a screenshot"
  off=$(compare -metric AE -fuzz 3% "$work/panel.png" "$work/$2.png" null: 2>&1)
  [[ "$off" =~ ^[0-9]+$ ]] || fail "compare could not measure the message panel: $off"
  [ "$off" -lt $((168 * scale * scale)) ]
}
launch_program "$program"
wait_drawn start
outcome='' shots=0
for cell in $(seq 0 63); do
  row=$((cell / 8)) col=$((cell % 8))
  read -r x y < <(centre "Row$((row + 1))($col)")
  x=$((x * scale)) y=$((y * scale))
  before=$(at start "$x" "$y")
  press "$x" "$y"
  shots=$((shots + 1))
  # Wait for the marker; a result that a screenshot caught half-drawn shows at the next click.
  for _ in $(seq 100); do
    shot now
    [ "$(at now "$x" "$y")" != "$before" ] && break
    if panel_shows now img_win; then outcome=win; elif panel_shows now img_lose; then outcome=lose; fi
    [ -n "$outcome" ] && break 2
    sleep 0.05
  done
  [ "$(at now "$x" "$y")" != "$before" ] || fail "shot $shots at physical ($x, $y) left no marker in row $row, column $col"
  if panel_shows now img_win; then outcome=win; elif panel_shows now img_lose; then outcome=lose; fi
  [ -n "$outcome" ] && break
done
[ -n "$outcome" ] || fail "no win or lose picture after all 64 cells"
echo "ok: a whole game of $shots real clicks at scale 2 ended with the $outcome picture drawn at 2x"

press $((end_game_x * scale)) $((end_game_y * scale))
wait_for_end 10
[ "$status" -eq 0 ] || fail "END GAME at scale 2 ended with status $status"
echo "ok: END GAME at twice its place ends the program with status 0"
