#!/usr/bin/env bash
# Runs a command on a private D-Bus session with a desktop portal's file
# chooser played by fake_portal.py (Debian's Python, which has its D-Bus
# bindings), answering from a throw-away folder named
# in TOLVARINE_FAKE_PORTAL_DIR.
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export TOLVARINE_FAKE_PORTAL_DIR=$folder
unset DBUS_SESSION_BUS_ADDRESS
exec dbus-run-session -- bash -c '
  /usr/bin/python3 "$0" &
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.portal.Desktop 2>/dev/null | grep -q true && break
    sleep 0.05
  done
  exec "$@"' "$(dirname "$0")/fake_portal.py" "$@"
