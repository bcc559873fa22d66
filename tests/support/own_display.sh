#!/usr/bin/env bash
# Runs a test program with an X server of its own: DISPLAY points at a fresh Xvfb for the time it
# runs, never at the developer's display. Without Xvfb it runs with no display at all, and the
# tests that need one report themselves skipped. Listing the tests needs no server.
set -u
source "$(dirname "$0")/x_server.bash"
if [[ " $* " != *" --gtest_list_tests "* ]] && start_x_server; then
  "$@"
  status=$?
  stop_x_server
  exit "$status"
fi
unset DISPLAY WAYLAND_DISPLAY
exec "$@"
