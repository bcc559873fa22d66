# A Wayland compositor of the test's own: weston on its X11 back end, as one window on the X server
# of the test's own (Xvfb, started first with start_x_server on a screen larger than weston's
# window, so that the pointer can enter weston's window from outside). Its own runtime folder
# holds its socket, so that nothing reaches another compositor. Sourced, not run.
#
# start_weston SCALE [WIDTH HEIGHT]: starts weston with one output of WIDTH x HEIGHT units (1800 x
# 1100 unless given) at that scale, which shows as SCALE times as many pixels of the X server from
# its top-left corner; sets weston_pid and wayland_env (the environment a client needs: the socket,
# and no DISPLAY); returns 1 when weston is missing or does not come up. stop_weston ends it.
# weston_point X Y: puts weston's pointer at that pixel of the X server exactly. Weston takes the
# X pointer's motion as relative moves, which drift; entering its window from outside sets the
# position anew.
start_weston() {
  local scale=$1 width=${2:-1800} height=${3:-1100} info
  command -v weston >/dev/null 2>&1 || return 1
  if command -v wayland-info >/dev/null 2>&1; then info=wayland-info; else info=weston-info; fi
  command -v "$info" >/dev/null 2>&1 || return 1
  stop_weston
  weston_dir=$(mktemp -d)
  # No screen saver, panel, lock or animations, and a background of one known colour.
  cat >"$weston_dir/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
background-color=0xff204060
INI
  XDG_RUNTIME_DIR=$weston_dir weston --backend=x11-backend.so --shell=desktop-shell.so --socket=wayland-test \
    --scale="$scale" --width="$width" --height="$height" --config="$weston_dir/weston.ini" \
    >"$weston_dir/log" 2>&1 &
  weston_pid=$!
  weston_size=($((width * scale)) $((height * scale)))
  wayland_env=(-u DISPLAY "XDG_RUNTIME_DIR=$weston_dir" WAYLAND_DISPLAY=wayland-test)
  # Ready once it offers a seat: SDL's Wayland driver needs one.
  local deadline=$((SECONDS + 30))
  until env "${wayland_env[@]}" "$info" 2>/dev/null | grep -q "'wl_seat'"; do
    if ! kill -0 "$weston_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      stop_weston
      return 1
    fi
    sleep 0.05
  done
}

stop_weston() {
  if [ -n "${weston_pid:-}" ]; then
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  weston_pid=
  [ -n "${weston_dir:-}" ] && rm -rf "$weston_dir"
  weston_dir=
}

weston_point() {
  xdotool mousemove $((weston_size[0] + 20)) $((weston_size[1] + 20)) mousemove "$1" "$2"
}
