#!/usr/bin/env bash
# Runs a command in a network namespace of its own with only loopback up, so a
# test can take the installation's fixed ports without meeting anything else
# on the machine. Exits 77 (skipped) where no such namespace can be made.
set -eu
if ! unshare --net --map-root-user true 2>/dev/null; then
  echo "no private network namespace here (unshare --net --map-root-user failed): skipped" >&2
  exit 77
fi
exec unshare --net --map-root-user -- sh -c 'ip link set lo up && exec "$@"' in_private_network "$@"
