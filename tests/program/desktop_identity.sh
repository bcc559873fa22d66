#!/usr/bin/env bash
# What the window tells the desktop about itself. Its class (WM_CLASS) is the menu entry's name,
# which the entry also gives as StartupWMClass, so the desktop ties the window to its entry and
# icon; a class the user set is kept. And it offers its icon at 32, 48, 64 and 128 pixels, each a
# real drawing of the icon: a teal disc, clear at the corners, read from its _NET_WM_ICON property.
set -u
program=$1
source "$(dirname "$0")/window_helpers.bash"
app_id=${NEBULARK_APP_ID:?the build passes the app id}
desktop_file=${NEBULARK_DESKTOP_FILE:?the build passes the menu entry}

startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ "$startup_class" = "$app_id" ] || fail "the menu entry's StartupWMClass is '$startup_class', not its name $app_id"
# window_class: the window's WM_CLASS, instance and class, as "INSTANCE CLASS".
window_class() { xprop -id "$wid" -notype WM_CLASS | sed -n 's/^WM_CLASS = "\(.*\)", "\(.*\)"$/\1 \2/p'; }
for case in "default:$app_id" "set by the user:nebulark-test-class"; do
  name=${case%%:*} expected=${case#*:}
  environment=()
  [ "$name" = default ] || environment=(SDL_VIDEO_X11_WMCLASS="$expected")
  launch_program "$program" "${environment[@]}"
  [ "$(window_class)" = "$expected $expected" ] || fail "$name: the window's WM_CLASS is '$(window_class)', not $expected"
  close_box
  wait_for_end 15
  echo "ok: $name: the window's WM_CLASS is $expected"
done

start_program "$program"
# The game sets its icon just after its first frame: the list is read until it holds the largest
# size, for at most 10 s.
read_icons() {
  xprop -id "$wid" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/icon" || return 1
  # The property is width, height and then width x height ARGB pixels, once for each size.
  report=$(tr -d ',' <"$work/icon" | awk '
    { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+$/) v[n++] = $i }
    END {
      at = 0
      while (at + 2 <= n) {
        w = v[at]; h = v[at + 1]; px = at + 2
        if (w < 1 || h < 1 || px + w * h > n) { print "broken"; exit }
        corner = int(v[px] / 16777216)
        below = v[px + int(h * 0.875) * w + int(w / 2)]  # under the crest, inside the disc
        a = int(below / 16777216); r = int(below / 65536) % 256; g = int(below / 256) % 256; b = below % 256
        printf "%dx%d %s\n", w, h, (corner == 0 && a == 255 && g > r + 40 && b > r + 40) ? "teal" : "wrong"
        at = px + w * h
      }
    }')
}
report=""
for _ in $(seq 100); do
  read_icons && grep -q '^128x128' <<<"$report" && break
  sleep 0.1
done
[ -s "$work/icon" ] || fail "cannot read _NET_WM_ICON"
# SDL alone offers only the one picture, at 32 pixels.
sizes="32x32 48x48 64x64 128x128"
has_part x11 || sizes=32x32
[ "$(awk '{ print $1 }' <<<"$report" | xargs)" = "$sizes" ] ||
  fail "the window offers the icon sizes: $(xargs <<<"$report")"
grep -q wrong <<<"$report" && fail "an icon size is not the drawing: $(xargs <<<"$report")"
echo "ok: the window offers its icon at $(awk '{ print $1 }' <<<"$report" | xargs)"
