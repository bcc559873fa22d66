#!/usr/bin/env bash
# A click on a target cell that comes the moment the window is mapped, before anything may be
# drawn in it, is a shot like any other: on ten launches in a row, all ten clicks fire. (A click
# handled right after the window gains focus is easily thrown away.)
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"

# The target board looks the same at every start: the computer's fleet is hidden.
cells=('Row1(0)' 'Row2(1)' 'Row3(2)' 'Row4(3)' 'Row5(4)' 'Row6(5)' 'Row7(6)' 'Row8(7)' 'Row1(7)' 'Row8(0)')
declare -A untouched
start_program "$program"
for cell in "${cells[@]}"; do untouched[$cell]=$(probe $(centre "$cell")); done
close_box
wait_for_end 10

fired=0
for launch in "${!cells[@]}"; do
  cell=${cells[launch]}
  launch_program "$program"
  read -r x y < <(centre "$cell")
  click "$x" "$y"
  if wait_for_change "$x" "$y" "${untouched[$cell]}" 10; then
    fired=$((fired + 1))
  else
    echo "launch $((launch + 1)): the click on $cell did not fire"
  fi
  close_box
  wait_for_end 10
  [ "$status" -eq 0 ] || fail "launch $((launch + 1)) ended with status $status"
done
[ "$fired" -eq "${#cells[@]}" ] || fail "$fired of ${#cells[@]} clicks right after the window appeared fired"
echo "ok: all $fired clicks made the moment the window appeared fired"
