#!/usr/bin/env bash
# Runs the command with a private bus of its own as the system bus (DBUS_SYSTEM_BUS_ADDRESS), so
# that stand-ins for system services can take their names there; the bus ends with the command.
set -euo pipefail
address_file=$(mktemp)
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address_file" 2>/dev/null &
bus=$!
trap 'kill "$bus" 2>/dev/null; rm -f "$address_file"' EXIT
for _ in $(seq 1 100); do [ -s "$address_file" ] && break; sleep 0.1; done
[ -s "$address_file" ] || { echo "no private system bus" >&2; exit 1; }
DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$address_file") "$@"
