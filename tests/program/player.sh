#!/usr/bin/env bash
# The installed game played as a player plays it: only real mouse clicks on its window, and only
# what the screen shows is checked. One shot and its answer, a refused second shot at the same
# cell, a click on the player's own board, MUTE, NEW GAME, then a whole game to its win or lose
# picture, clicks after the end that change nothing, and END GAME with exit status 0.
set -u
program=$1
build=$(dirname "$program")
source "$(dirname "$0")/window_helpers.bash"

# The game runs from a scratch install, the way a player's desktop starts it.
stage=$(mktemp -d /tmp/nebulark-pkg-player.XXXXXX)
trap 'cleanup; rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >"$stage/install.log" 2>&1 || { cat "$stage/install.log"; fail "cmake --install failed"; }
installed=$stage/usr/bin/nebulark
[ -x "$installed" ] || fail "the install has no bin/nebulark"
for picture in img_win img_lose; do
  [ -f "$build/media/out/files/$picture.gif" ] || fail "the built picture $picture.gif is missing"
done

source "$(dirname "$0")/player_probes.bash"

start_program "$installed"
play_whole_game

# END GAME: the game was dealt afresh with sound on, so the farewell sound plays before it ends.
pressed=$(date +%s%N)
press "$end_game_x" "$end_game_y"
wait_for_end 10
took=$(( ($(date +%s%N) - pressed) / 1000000 ))
[ "$status" -eq 0 ] || fail "END GAME ended the program with status $status"
[ -s "$work/stderr" ] && fail "the program wrote to stderr"
echo "ok: END GAME ended the installed program with status 0 after $took ms"
