# What the player test sees and does, shared by the tests that play the real window as a player
# (the Linux program, and the Windows one under Wine): the boards' places, real clicks, screenshots,
# what changed between two of them, and a whole game played to its end. Sourced after
# window_helpers.bash, with $build set to a build tree whose media/out/files/ holds the pictures;
# the file name keeps it out of the test list.

window_width=762 window_height=585
# The boards' columns and rows as the game lays them out: a row's cells share its top and a
# column's cells its left, but for a few cells set off by a pixel or two (Row1_b(0) to (2) sit
# higher, Row1_b(7) further right), so the places are read from rows and columns without those.
target_lefts=() target_tops=() own_lefts=() own_tops=()
for i in 0 1 2 3 4 5 6 7; do
  target_lefts+=("${ctl_left[Row3($i)]}") target_tops+=("${ctl_top[Row$((i + 1))(0)]}")
  own_lefts+=("${ctl_left[Row3_b($i)]}") own_tops+=("${ctl_top[Row$((i + 1))_b(3)]}")
done
target_half_w=$((${ctl_width[Row1(0)]} / 2)) target_half_h=$((${ctl_height[Row1(0)]} / 2)) own_half=$((${ctl_width[Row1_b(3)]} / 2))
# press X Y: a real click, without xdotool's pause after it; the checks below wait for the window.
press() { xdotool mousemove --window "$wid" "$1" "$2" click --delay 0 1; }
target() { press $((target_lefts[$2] + target_half_w)) $((target_tops[$1] + target_half_h)); }  # target ROW COLUMN
own() { press $((own_lefts[$2] + own_half)) $((own_tops[$1] + own_half)); }                  # own ROW COLUMN

# shot NAME: the window's pixels as raw RGB, 3 bytes a pixel, row by row.
shot() {
  timeout 20 import -window "$wid" -depth 8 "rgb:$work/$1.rgb" 2>/dev/null || fail "cannot take a screenshot"
  [ "$(stat -c %s "$work/$1.rgb")" -eq $((window_width * window_height * 3)) ] || fail "the window is not $window_width x $window_height"
}

# changes BEFORE AFTER: what differs between two shots, one line for each board cell whose inside
# (3 pixels in from its edges, clear of the grid lines) changed, "T row col pixels centre" on the
# target board and "O row col pixels" on the player's own board, and "P pixels" for the message
# panel. The read-outs above the boards change all the time and are left out.
changes() {
  cmp -l "$work/$1.rgb" "$work/$2.rgb" | awk -v w="$window_width" \
    -v tl="${target_lefts[*]}" -v tt="${target_tops[*]}" -v ol="${own_lefts[*]}" -v ot="${own_tops[*]}" \
    -v tw="${ctl_width[Row1(0)]}" -v th="${ctl_height[Row1(0)]}" -v ow="${ctl_width[Row1_b(3)]}" -v oh="${ctl_height[Row1_b(3)]}" \
    -v pl="${ctl_left[img_messagearea]}" -v pt="${ctl_top[img_messagearea]}" \
    -v pw="${ctl_width[img_messagearea]}" -v ph="${ctl_height[img_messagearea]}" '
    BEGIN {
      split(tl, a, " "); split(tt, b, " "); split(ol, c, " "); split(ot, d, " ")
      for (i = 1; i <= 8; i++) {
        for (x = a[i] + 3; x <= a[i] + tw - 4; x++) tcol[x] = i - 1
        for (y = b[i] + 3; y <= b[i] + th - 4; y++) trow[y] = i - 1
        for (x = c[i] + 3; x <= c[i] + ow - 4; x++) ocol[x] = i - 1
        for (y = d[i] + 3; y <= d[i] + oh - 4; y++) orow[y] = i - 1
        tcx[i - 1] = a[i] + int(tw / 2); tcy[i - 1] = b[i] + int(th / 2)
      }
      last = -1
    }
    {
      p = int(($1 - 1) / 3)
      if (p == last) next  # one pixel, several of its bytes
      last = p; x = p % w; y = int(p / w)
      if ((x in tcol) && (y in trow)) {
        k = trow[y] " " tcol[x]; t[k]++
        if (x == tcx[tcol[x]] && y == tcy[trow[y]]) centre[k] = 1
      } else if ((x in ocol) && (y in orow)) {
        o[orow[y] " " ocol[x]]++
      } else if (x >= pl && x < pl + pw && y >= pt && y < pt + ph) {
        panel++
      }
    }
    END {
      for (k in t) print "T", k, t[k], (k in centre) ? "centre" : "edge"
      for (k in o) print "O", k, o[k]
      print "P", panel + 0
    }'
}
count() { grep -c "^$1 " <<<"$2"; }  # count T|O CHANGES: changed cells on one board
panel_pixels() { awk '$1 == "P" { print $2 }' <<<"$1"; }

# panel_shows SHOT PICTURE: the message panel matches a built picture (pixels off by more than a
# trace, counted, must be under 1 % of the panel).
panel_shows() {
  local off
  convert -size ${window_width}x$window_height -depth 8 "rgb:$work/$1.rgb" -crop ${ctl_width[img_messagearea]}x${ctl_height[img_messagearea]}+${ctl_left[img_messagearea]}+${ctl_top[img_messagearea]} +repage "$work/panel.png" ||
    fail "cannot cut the message panel out of a screenshot"
  # compare's status is 1 for pictures that differ at all; its count on stderr is what matters.
  off=$(compare -metric AE -fuzz 3% "$work/panel.png" "$build/media/out/files/$2.gif" null: 2>&1)
  [[ "$off" =~ ^[0-9]+$ ]] || fail "compare could not measure the message panel: $off"
  [ "$off" -lt 168 ]
}

# settle NAME CHECK...: after a click, takes the shot NAME until CHECK... passes (for up to 5 s,
# so a slow machine only makes the test slower), and then until two shots in a row show the boards
# alike: the boards do not animate, so that means the window is done with the click.
settle() {
  local name=$1
  shift
  for _ in $(seq 100); do
    sleep 0.05
    shot "$name"
    "$@" || continue
    sleep 0.05
    shot "$name.again"
    [ "$(changes "$name" "$name.again" | grep -c '^[TO] ')" -eq 0 ] && return
  done
  fail "the window did not show what the click should have done ($*)"
}
# quiet NAME: the shot NAME once the window has handled a click that should change nothing.
quiet() {
  caught_up || fail "the window stopped drawing after a click (shot $1)"
  shot "$1"
}
# marked BEFORE AFTER ROW COLUMN: the centre of that target cell changed.
marked() { changes "$1" "$2" | grep -q "^T $3 $4 [0-9]* centre$"; }
# cleared AFTER: the target board looks as it did when the program started.
cleared() { [ "$(count T "$(changes empty "$1")")" -eq 0 ]; }

# drawn SHOT: the window shows its boards (a pixel of the target board's blue grid lines).
drawn() { [ "$(od -An -tu1 -j $(((grid_probe_y * window_width + grid_probe_x) * 3)) -N3 "$work/$1.rgb" | xargs)" = "0 124 187" ]; }

# play_whole_game: with the program just started ($wid its window), one shot and its answer, a
# refused second shot at the same cell, clicks on the player's own board, MUTE, NEW GAME, a whole
# game to its win or lose picture and clicks after the end that change nothing. Leaves $previous
# as the last shot's name and $outcome as win or lose.
play_whole_game() {
  settle empty drawn empty

  # One shot: a marker in the clicked cell, and exactly one answer of the computer on the player's
  # board (the first answer cannot sink a ship: every ship is longer than one cell).
  target 0 0
  settle first marked empty first 0 0
  diff=$(changes empty first)
  grep -q '^T 0 0 [0-9]* centre$' <<<"$diff" || fail "no marker appeared at the centre of the clicked cell:"$'\n'"$diff"
  [ "$(count T "$diff")" -eq 1 ] || fail "the shot changed more target cells than the clicked one:"$'\n'"$diff"
  [ "$(count O "$diff")" -eq 1 ] || fail "expected exactly one answer on the player's board, got $(count O "$diff") changed cells"
  echo "ok: the shot left a marker in its cell and the computer answered at $(awk '$1 == "O" { print "row " $2 ", column " $3 }' <<<"$diff")"

  # The same cell again is refused: neither board changes, so the computer did not fire.
  target 0 0
  quiet again
  diff=$(changes first again)
  [ "$(count T "$diff") $(count O "$diff")" = "0 0" ] || fail "the second shot at the same cell changed the boards:"$'\n'"$diff"
  echo "ok: a second shot at the same cell changed nothing"

  # The player's own board takes no shots.
  own 4 4
  own 0 7
  quiet own_board
  diff=$(changes again own_board)
  [ "$(count T "$diff") $(count O "$diff")" = "0 0" ] || fail "clicks on the player's own board changed the boards:"$'\n'"$diff"
  echo "ok: clicks on the player's own board changed nothing"

  press "$mute_x" "$mute_y"
  quiet muted
  diff=$(changes own_board muted)
  [ "$(count T "$diff") $(count O "$diff")" = "0 0" ] || fail "MUTE changed the boards:"$'\n'"$diff"
  kill -0 "$pid" 2>/dev/null || fail "the program ended after MUTE"
  echo "ok: MUTE changed nothing on the boards"

  # NEW GAME clears the target board and puts the logo back; the player's fleet is dealt afresh.
  press "$new_game_x" "$new_game_y"
  settle new_game cleared new_game
  diff=$(changes empty new_game)
  [ "$(count T "$diff")" -eq 0 ] || fail "NEW GAME left pictures on the target board:"$'\n'"$diff"
  [ "$(panel_pixels "$diff")" -eq 0 ] || fail "NEW GAME did not put the message panel back as it started"
  echo "ok: NEW GAME cleared the target board and the message panel"

  # A whole game, row by row. Each taken shot marks its cell and is answered on the player's board
  # by one shot, which changes one cell, or up to three when it sinks a ship; a shot of the player's
  # that sinks a ship turns both its cells to debris. The game ends with the win or the lose picture.
  previous=new_game outcome='' shots=0 clicked=()
  for cell in $(seq 0 63); do
    row=$((cell / 8)) col=$((cell % 8))
    target "$row" "$col"
    clicked[cell]=1
    shots=$((shots + 1))
    settle "shot$cell" marked "$previous" "shot$cell" "$row" "$col"
    diff=$(changes "$previous" "shot$cell")
    previous=shot$cell
    grep -q "^T $row $col [0-9]* centre$" <<<"$diff" || fail "shot $shots at row $row, column $col left no marker:"$'\n'"$diff"
    answers=$(count O "$diff") marked=$(count T "$diff")
    if [ "$(panel_pixels "$diff")" -gt 0 ]; then
      if panel_shows "shot$cell" img_win; then outcome=win; elif panel_shows "shot$cell" img_lose; then outcome=lose; fi
    fi
    case $outcome in
      win)
        [ "$answers" -eq 0 ] || fail "the computer fired after the player's winning shot"
        [ "$marked" -eq 2 ] || fail "the winning shot changed $marked target cells, not the two of the last ship"
        break ;;
      lose)
        (( answers >= 1 && answers <= 3 )) || fail "the computer's winning shot changed $answers of the player's cells"
        # The computer's ships the player never hit are uncovered; at least one section was left.
        [ "$marked" -ge 2 ] || fail "the lost game uncovered none of the computer's ships"
        break ;;
    esac
    (( answers >= 1 && answers <= 3 )) || fail "shot $shots was answered by $answers changed cells on the player's board:"$'\n'"$diff"
    [ "$marked" -le 2 ] || fail "shot $shots changed $marked target cells:"$'\n'"$diff"
  done
  [ -n "$outcome" ] || fail "no win or lose picture after all 64 cells"
  echo "ok: a whole game of $shots shots ended with the $outcome picture; every shot was answered once"

  # After the end the boards stand still: the cells not fired at, and the player's board, take no clicks.
  extra=0
  for cell in $(seq 0 63); do
    [ -n "${clicked[$cell]:-}" ] && continue
    target $((cell / 8)) $((cell % 8))
    extra=$((extra + 1))
    [ "$extra" -eq 6 ] && break
  done
  own 2 3
  quiet after_end
  diff=$(changes "$previous" after_end)
  [ "$(count T "$diff") $(count O "$diff") $(panel_pixels "$diff")" = "0 0 0" ] ||
    fail "clicks after the end of the game changed the window:"$'\n'"$diff"
  panel_shows after_end "img_$outcome" || fail "the $outcome picture did not stay up"
  echo "ok: $extra clicks on cells not fired at and one on the player's board after the end changed nothing"
}
