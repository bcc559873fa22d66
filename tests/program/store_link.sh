#!/usr/bin/env bash
# The store button of the real program: the desktop's opener gets the store address as exactly
# one argument, '&'s intact, no shell in between; the game does not wait for it, what the opener
# prints goes nowhere, an opener that ends leaves no zombie, and a desktop with no opener at all
# changes nothing. The game keeps running and still ends cleanly. The opener sees the desktop's
# XCOMPOSEFILE and window classes, whatever the game changed while it started.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"

# The address the build was configured with, as the build wrote it down.
[ -f "${NEBULARK_STORE_ADDRESS_FILE:-}" ] || fail "NEBULARK_STORE_ADDRESS_FILE must name the build's store_address.txt"
expected=$(cat "$NEBULARK_STORE_ADDRESS_FILE")
[ -n "$expected" ] || fail "the build wrote no store address"

# A stand-in opener that writes down its arguments, one per line after a count, and then lingers
# as a browser would, to show that the game does not wait for it.
mkdir "$work/bin" "$work/empty"
cat >"$work/bin/xdg-open" <<'SH'
#!/bin/sh
echo $$ >>"$OPENER_DIR/opener.pids"
{ echo "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } >>"$OPENER_DIR/opener.log"
echo "${XCOMPOSEFILE-unset}" >>"$OPENER_DIR/opener.env"
echo "${SDL_VIDEO_X11_WMCLASS-unset} ${SDL_VIDEO_WAYLAND_WMCLASS-unset}" >>"$OPENER_DIR/opener.class"
echo "xdg-open: no method available for opening '$1'" >&2
echo "opening $1"
[ -n "${OPENER_LINGERS:-}" ] && exec sleep 30
exit 3
SH
chmod +x "$work/bin/xdg-open"

# 1. With an opener: one argument, the whole address; the game answers the next click at once.
start_program "$program" OPENER_DIR="$work" OPENER_LINGERS=1 PATH="$work/bin:$PATH" XCOMPOSEFILE="$work/my-compose"
click "$buy_now_x" "$buy_now_y"
deadline=$((SECONDS + 10))
until [ -s "$work/opener.log" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
[ -s "$work/opener.log" ] || fail "the opener was not run"
still_running || fail "the program ended after the store button"
printf '1\n%s\n' "$expected" | cmp -s - "$work/opener.log" ||
  { echo "opener got:"; cat "$work/opener.log"; fail "expected exactly one argument: $expected"; }
# The opener is still 'open' (sleeping) while the game ends at the close box.
close_box
wait_for_end 5
[ "$status" -eq 0 ] || fail "expected exit status 0 after the store link, got $status"
[ -s "$work/stderr" ] && fail "the opener's complaints reached the program's stderr"
[ "$(cat "$work/opener.env")" = "$work/my-compose" ] || fail "the opener saw XCOMPOSEFILE=$(cat "$work/opener.env")"
echo "ok: the opener got exactly [$expected] and its output went nowhere; the game went on"

# 2. An opener that complains and ends at once, three times: the game reaps each one.
rm -f "$work/opener.log" "$work/opener.env" "$work/opener.class"
unset XCOMPOSEFILE SDL_VIDEO_X11_WMCLASS SDL_VIDEO_WAYLAND_WMCLASS
start_program "$program" OPENER_DIR="$work" PATH="$work/bin:$PATH"
for _ in 1 2 3; do click "$buy_now_x" "$buy_now_y"; done
deadline=$((SECONDS + 10))
until [ "$(grep -c '^1$' "$work/opener.log" 2>/dev/null)" = 3 ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
[ "$(grep -c '^1$' "$work/opener.log" 2>/dev/null)" = 3 ] || fail "three clicks did not run the opener three times"
# An opener that ended and was reaped is gone; one left as a zombie stays a child of the game.
children() { ps -o pid= --ppid "$pid" | wc -l; }
deadline=$((SECONDS + 10))
until [ "$(children)" -eq 0 ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
[ "$(children)" -eq 0 ] || fail "the openers that ended were not reaped: $(ps -o pid=,stat=,comm= --ppid "$pid")"
close_box
wait_for_end 5
[ "$status" -eq 0 ] || fail "expected exit status 0 after the store link, got $status"
[ -s "$work/stderr" ] && fail "the opener's complaints reached the program's stderr"
[ "$(sort -u "$work/opener.env")" = unset ] || fail "the opener saw XCOMPOSEFILE=$(sort -u "$work/opener.env")"
[ "$(sort -u "$work/opener.class")" = "unset unset" ] ||
  fail "the opener saw the game's window classes: $(sort -u "$work/opener.class")"
echo "ok: three openers that ended were reaped, and said nothing through the game"

# 3. No opener anywhere on PATH: nothing is shown, nothing breaks.
start_program "$program" PATH="$work/empty"
click "$buy_now_x" "$buy_now_y"
click "$buy_now_x" "$buy_now_y"
still_running || fail "the program ended after the store button with no opener"
close_box
wait_for_end 5
[ "$status" -eq 0 ] || fail "expected exit status 0 with no opener, got $status"
[ -s "$work/stderr" ] && fail "the program wrote to stderr with no opener"
echo "ok: with no opener the game went on and ended cleanly"

# 4. Openers that stay running, clicked for past the system's limit on processes: each click
# costs one process and no thread, and a click whose opener cannot be started changes nothing.
# Root is not held to the limit, so as root the program runs as a user id of its own.
command -v prlimit >/dev/null 2>&1 || skip "needs prlimit (util-linux)"
limited=$work/limited
mkdir -m 1777 "$limited"
chmod 755 "$work" "$work/bin"
cp "$program" "$limited/nebulark"
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null 2>&1 || skip "needs setpriv (util-linux) to run as another user"
  user=$((60000 + $$ % 5000))
  as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
else
  user=$(id -u)
  as_user=()
fi
# Room for the program's own threads and a few openers, counted from what the user runs already.
limit=$(($(ps -L -o lwp= -U "$user" | wc -l) + 16))
cat >"$limited/run" <<SH
#!/bin/sh
exec ${as_user[*]} prlimit --nproc=$limit -- "$limited/nebulark"
SH
chmod 755 "$limited/run"
rm -f "$work/opener.log"
start_program "$limited/run" OPENER_DIR="$limited" OPENER_LINGERS=1 PATH="$work/bin:$PATH"
still_running || fail "the program did not start under the limit"
threads=$(ps -o nlwp= -p "$pid")
xdotool mousemove --window "$wid" "$buy_now_x" "$buy_now_y" click --repeat 30 --delay 50 1
still_running || fail "the program ended after clicks past the limit on processes"
started=$(grep -c '^1$' "$limited/opener.log" 2>/dev/null)
[ "${started:-0}" -ge 1 ] || fail "no opener ran under the limit"
[ "$started" -lt 30 ] || fail "all 30 openers ran: the limit of $limit processes was never reached"
[ "$(ps -o nlwp= -p "$pid")" -eq "$threads" ] || fail "the clicks left $(ps -o nlwp= -p "$pid") threads, from $threads"
# Ended, the openers are reaped, and leave room again (a sanitizer needs a thread of its own at the end).
while read -r p; do kill "$p" 2>/dev/null; done <"$limited/opener.pids"
deadline=$((SECONDS + 10))
until [ "$(children)" -eq 0 ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
[ "$(children)" -eq 0 ] || fail "the openers that ended under the limit were not reaped"
close_box
wait_for_end 5
[ "$status" -eq 0 ] || fail "expected exit status 0 after clicks past the limit, got $status"
[ -s "$work/stderr" ] && fail "the program wrote to stderr after clicks past the limit"
echo "ok: 30 clicks with openers that stay running: $started ran, the rest were ignored, no thread was added"
