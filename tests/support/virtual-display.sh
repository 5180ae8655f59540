#!/bin/sh
# Runs a command on a private virtual X display and exits with the command's status.
#
#   virtual-display.sh WIDTHxHEIGHT command [arguments...]
#
# The X server picks a free display number itself (-displayfd) and reports it once it
# accepts connections, so parallel runs never race for a number, and no authority file or
# temporary directory is left to clean up. The server's own output goes to
# virtual-display.log in the current folder, never to the command's standard error.
set -u
size=$1
shift
log=virtual-display.log
number=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${size}x24" 3>"$number" >"$log" 2>&1 &
server=$!
waited=0
while ! grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null; do
  if ! kill -0 "$server" 2>/dev/null || [ "$waited" -ge 600 ]; then
    echo "virtual-display.sh: the X server did not start (see $log)" >&2
    kill "$server" 2>/dev/null
    rm -f "$number"
    exit 125
  fi
  sleep 0.05
  waited=$((waited + 1))
done
display=:$(cat "$number")
rm -f "$number"
DISPLAY=$display "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
