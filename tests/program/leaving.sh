#!/usr/bin/env bash
# Leaving the real program: END GAME with sound on plays the end sound and ends, END GAME after
# MUTE ends silently, and the close box, like a hang-up of the terminal, ends silently whatever
# the sound flag says; every way ends with status 0. What reached the sound device is read back from SDL's disk audio driver.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"

start_frames=33450  # the start sound: 1.517 s at 22050 Hz

# The disk driver writes a buffer every millisecond instead of in real time, so even a short
# farewell pause on a fast processor gets some of the end sound into the file. The sound device
# sleeps, and the driver writes nothing, while no sound plays: the end sound follows the start
# sound in the file with at most a buffer of silence between them, and whatever is not silent
# beyond the start sound's length is a later sound.
run_case() {  # NAME MUTE(yes/no) HOW(end_game/end_game_twice/close_box/hang_up)
  local name=$1 mute=$2 how=$3 audio="$work/$1.raw"
  start_program "$program" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" SDL_DISKAUDIODELAY=1
  [ "$mute" = yes ] && click "$mute_x" "$mute_y"
  # Wait until the start sound is in the file, but for the last piece that stdio still holds (at
  # most 4 KiB, 2048 frames, 2 ms of the driver's time), so that leaving follows the start sound.
  local deadline=$((SECONDS + 10))
  until [ "$(stat -c %s "$audio" 2>/dev/null || echo 0)" -ge $((start_frames * 2 - 4096)) ] ||
    [ "$SECONDS" -ge "$deadline" ]; do sleep 0.02; done
  kill -0 "$pid" 2>/dev/null || fail "$name: the program ended before leaving"
  case $how in
    end_game) click "$end_game_x" "$end_game_y" ;;
    # The second click lands while the window stands frozen and waits for the yield.
    end_game_twice) xdotool mousemove --window "$wid" "$end_game_x" "$end_game_y" click --repeat 2 --delay 20 1 ;;
    close_box) close_box ;;
    hang_up) kill -HUP "$pid" ;;
  esac
  wait_for_end 10
  [ "$status" -eq 0 ] || fail "$name: expected exit status 0, got $status"
  # The disk driver announces itself on stderr; anything else is the program's own complaint.
  grep -qv 'disk i/o audio driver\|Writing to file' "$work/stderr" && fail "$name: the program wrote to stderr"
  # Frames from the first to the last that is not silent: the device is 16-bit mono, like the
  # waves, so a frame is one sample of 2 bytes.
  read -r first last < <(od -An -v -t d2 -w2 "$audio" |
    awk '$1 != 0 { if (!first) first = NR; last = NR } END { print first + 0, last + 0 }')
  [ "$first" -gt 0 ] || fail "$name: not even the start sound reached the device"
  span=$(( last - first + 1 ))
}

# Each way of leaving: name, mute first?, how, whether the end sound follows the start sound, and
# what was shown.
while IFS='|' read -r -u 3 name mute how heard what; do
  run_case "$name" "$mute" "$how"
  if [ "$heard" = yes ]; then
    [ "$span" -gt $(( start_frames + 256 )) ] || fail "$name: nothing played after the start sound (sound spans $span frames)"
  else
    [ "$span" -le "$start_frames" ] || fail "$name: something played after the start sound (sound spans $span frames)"
  fi
  echo "ok: $what"
done 3<<'CASES'
end_game_sound_on|no|end_game|yes|END GAME with sound on played the end sound and ended with status 0
end_game_muted|yes|end_game|no|END GAME after MUTE ended silently with status 0
close_box_sound_on|no|close_box|no|the close box ended the program silently with status 0
end_game_clicked_twice|no|end_game_twice|yes|END GAME clicked again during the pause still ended once, with status 0
hang_up_sound_on|no|hang_up|no|a hang-up closed the window like the close box, silently, with status 0
CASES
