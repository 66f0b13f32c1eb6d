#!/usr/bin/env bash
# The CPU an idle screen costs: the terminal on its real clock against the
# stand-in in process, each screen at rest for SECONDS_PER_SCREEN (30) after what its
# entry does has settled: the login cover, the lobby, Fortune and Triple with
# betting open. Prints percent of one core per screen; the stand-in, idle in
# the same process, is in the figure. The tests run the same for 5 s a screen.
#   bench/idle.sh [binary]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$here/build/release/tests/integration/integration_real_clock_test}
TERMINAL_IDLE_SECONDS=${SECONDS_PER_SCREEN:-30} TZ=UTC QT_QPA_PLATFORM=offscreen \
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/terminal-idle-bus \
  "$here/tests/run_isolated.sh" "$binary" --gtest_filter='IdleRealClock.*' 2>&1 |
  grep -E '^(idle |\[ +(OK|FAILED) \])|Failure' || true
