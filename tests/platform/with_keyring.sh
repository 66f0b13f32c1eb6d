#!/bin/sh
# Runs a command on a private D-Bus session with an unlocked gnome-keyring, so
# the key store adapter meets a real Secret Service. The keyring lives in
# XDG_DATA_HOME (a fresh folder unless one is set) and gets a random password.
set -eu
if [ -z "${XDG_DATA_HOME:-}" ]; then
    XDG_DATA_HOME=$(mktemp -d)
    trap 'rm -rf "$XDG_DATA_HOME"' EXIT
    export XDG_DATA_HOME
fi
password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
dbus-run-session -- sh -c '
    printf %s "$1" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    shift
    exec "$@"' sh "$password" "$@"
