#!/usr/bin/env bash
# Runs a command with a Secret Service of its own: a private D-Bus session
# and GNOME Keyring on it, with a throw-away home so that no user's keyring
# is touched. The keyring's password is a fixed test text.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
exec dbus-run-session -- bash -c '
  printf "tolvarine-test" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
  exec "$@"' keyring "$@"
