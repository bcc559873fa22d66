# An X server of the test's own (Xvfb), so that tests run side by side and none touches the
# developer's display. Sourced, not run.
#
# start_x_server [SCREEN]: starts one (SCREEN as Xvfb takes it, 1024x768x24 unless given), points
# DISPLAY at it and sets x_server_pid; returns 1 when there is no Xvfb or it does not come up.
# A second call replaces the first server. stop_x_server ends it.
start_x_server() {
  local screen=${1:-1024x768x24} file
  command -v Xvfb >/dev/null 2>&1 || return 1
  stop_x_server
  file=$(mktemp)
  # Xvfb picks a free display number itself and writes it, with a newline, once it takes clients.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
  x_server_pid=$!
  local deadline=$((SECONDS + 30))
  while [ "$(wc -l <"$file")" -lt 1 ]; do
    if ! kill -0 "$x_server_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      rm -f "$file"
      stop_x_server
      return 1
    fi
    sleep 0.02
  done
  export DISPLAY=:$(head -1 "$file")
  unset WAYLAND_DISPLAY
  rm -f "$file"
}

# An Xvfb busy with a client that is going away can let a SIGTERM pass unheeded; after 5 s it is
# killed, so that a test never waits for its server until ctest's timeout.
stop_x_server() {
  if [ -n "${x_server_pid:-}" ]; then
    kill "$x_server_pid" 2>/dev/null
    local deadline=$((SECONDS + 5))
    while kill -0 "$x_server_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.02; done
    kill -KILL "$x_server_pid" 2>/dev/null
    wait "$x_server_pid" 2>/dev/null
  fi
  x_server_pid=
}
