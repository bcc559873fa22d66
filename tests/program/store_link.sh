#!/usr/bin/env bash
# The store button of the real program: the desktop's opener gets the store address as exactly
# one argument, '&'s intact, no shell in between; the game does not wait for it, and a desktop
# with no opener at all changes nothing. The game keeps running and still ends cleanly.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"

expected='http://store.example.com/cgi-bin/directlink.pl/vers=dr&pid=268003&cid=28338'
if ! grep -qaF "$expected" "$program"; then
  # A build configured with another store address: check what it holds instead.
  expected=$(grep -aoE 'https?://[^[:space:]"]*directlink[^[:space:]"]*' "$program" | head -1)
  [ -n "$expected" ] || fail "cannot find the store address in the program"
fi

# A stand-in opener that writes down its arguments, one per line after a count, and then lingers
# as a browser would, to show that the game does not wait for it.
mkdir "$work/bin" "$work/empty"
cat >"$work/bin/xdg-open" <<'SH'
#!/bin/sh
echo $$ >>"$OPENER_DIR/opener.pids"
{ echo "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } >>"$OPENER_DIR/opener.log"
exec sleep 30
SH
chmod +x "$work/bin/xdg-open"

# 1. With an opener: one argument, the whole address; the game answers the next click at once.
start_program "$program" OPENER_DIR="$work" PATH="$work/bin:$PATH"
click "$buy_now_x" "$buy_now_y"
for _ in $(seq 50); do [ -s "$work/opener.log" ] && break; sleep 0.1; done
[ -s "$work/opener.log" ] || fail "the opener was not run"
still_running || fail "the program ended after the store button"
printf '1\n%s\n' "$expected" | cmp -s - "$work/opener.log" ||
  { echo "opener got:"; cat "$work/opener.log"; fail "expected exactly one argument: $expected"; }
# The opener is still 'open' (sleeping) while the game ends at the close box.
close_box
wait_for_end 5
[ "$status" -eq 0 ] || fail "expected exit status 0 after the store link, got $status"
echo "ok: the opener got exactly [$expected]; the game went on"

# 2. No opener anywhere on PATH: nothing is shown, nothing breaks.
start_program "$program" PATH="$work/empty"
click "$buy_now_x" "$buy_now_y"
click "$buy_now_x" "$buy_now_y"
still_running || fail "the program ended after the store button with no opener"
close_box
wait_for_end 5
[ "$status" -eq 0 ] || fail "expected exit status 0 with no opener, got $status"
[ -s "$work/stderr" ] && fail "the program wrote to stderr with no opener"
echo "ok: with no opener the game went on and ended cleanly"
