#!/usr/bin/env bash
# A shop's day in minutes: DRAWS draws (1000 unless set) of each game on
# the live terminal against the stand-in in process, on manual clocks, one game
# per process so each one's peak memory is its own. Prints per game the
# balances (start, staked, claimed, paid, books, shown), the tickets (Triple:
# the draws posted), the faults met,
# peak and resident memory from draw 50 to the end, and the wall time. Fails
# if the books and the screen differ by a cent, a ticket or post is lost or
# made twice, or peak memory grows by more than 2 MiB after draw 50.
#   bench/soak.sh [binary]   GAMES="Triple" (a subset of Fortune Joker Triple)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$here/build/release/tests/integration/integration_soak_test}
draws=${DRAWS:-1000}
status=0
for game in ${GAMES:-Fortune Joker Triple}; do
  if ! TERMINAL_SOAK_DRAWS=$draws TZ=UTC QT_QPA_PLATFORM=offscreen \
       DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/terminal-soak-bus \
       "$here/tests/run_isolated.sh" "$binary" --gtest_filter="Games/SoakTest.*/$game" >"${TMPDIR:-/tmp}/soak-$$.log" 2>&1; then
    status=1
  fi
  grep -E '^(soak |  [a-zA-Z]|\[ +(OK|FAILED) \])' "${TMPDIR:-/tmp}/soak-$$.log" || true
  grep -A6 'Failure' "${TMPDIR:-/tmp}/soak-$$.log" | head -40 || true
  rm -f "${TMPDIR:-/tmp}/soak-$$.log"
done
exit $status
