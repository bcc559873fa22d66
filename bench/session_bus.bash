# A D-Bus session bus of the benchmark's own, as every desktop session has one. SDL starts libdbus
# with its video, and where no session bus is named, libdbus forks the program to look for
# dbus-launch: the benchmark's bare X server would then charge every program a fork that no
# desktop makes it pay (a multi-threaded one, such as the game, touching more of libc in it).
# Sourced, not run.
#
# start_session_bus: starts one and points DBUS_SESSION_BUS_ADDRESS at it; returns 1, changing
# nothing, when there is no dbus-daemon or it does not start. stop_session_bus ends it.
start_session_bus() {
  command -v dbus-daemon >/dev/null 2>&1 || return 1
  local started
  # With --fork, dbus-daemon prints its address and its process only once it takes clients.
  started=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null) || return 1
  session_bus_pid=$(sed -n 2p <<<"$started")
  [ -n "$session_bus_pid" ] || return 1
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$started")
  export DBUS_SESSION_BUS_ADDRESS
}

stop_session_bus() {
  if [ -n "${session_bus_pid:-}" ]; then kill "$session_bus_pid" 2>/dev/null || true; fi
  session_bus_pid=
}

# The line a benchmark prints about it.
session_bus_note() {
  if [ -n "${session_bus_pid:-}" ]; then
    echo "a session bus of its own, as on a desktop"
  else
    echo "no session bus (no dbus-daemon): libdbus forks each program to look for dbus-launch"
  fi
}
