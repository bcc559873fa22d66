#!/usr/bin/env bash
# The real program on a machine without sound: it starts, answers clicks and leaves by END GAME
# as usual, in silence, and writes nothing at all on stderr - neither a message of its own nor
# the sound library's complaints about the missing card.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"

run_case() {  # NAME VAR=value ...
  local name=$1
  shift
  start_program "$program" "$@"
  still_running || fail "$name: the program ended at start"
  click "$mute_x" "$mute_y"
  click "$mute_x" "$mute_y"  # sound on again, so END GAME tries to play the end sound
  still_running || fail "$name: the program ended after MUTE"
  click "$end_game_x" "$end_game_y"
  wait_for_end 20
  [ "$status" -eq 0 ] || fail "$name: expected exit status 0, got $status"
  [ -s "$work/stderr" ] && fail "$name: the program wrote to stderr"
  echo "ok: $name: played in silence, said nothing and ended with status 0"
}

# ALSA asked for a device that does not exist fails just as it does without a sound card.
run_case "ALSA without a device" SDL_AUDIODRIVER=alsa AUDIODEV=nebulark_no_such_device
run_case "no sound driver at all" SDL_AUDIODRIVER=nebulark_no_such_driver
