#!/usr/bin/env bash
# Real-time draws: the terminal on its own clock against the stand-in on the
# system clock, DRAWS staked draws (3 unless set) of each game, Triple with
# the game server's "start_timer" early, on time and late (OFFSETS, ms; the
# stand-in's jitter is +-50 ms). Prints per run the draws landed, the posts
# or tickets the books hold once, and the balance shown against the books.
# Each run takes DRAWS x 90 s (Triple) or 120 s (wheel games); they run side
# by side.
#   bench/live.sh [binary]   GAMES="Triple" (a subset of Fortune Joker Triple)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$here/build/release/tests/integration/integration_real_clock_test}
draws=${DRAWS:-3}
filters=()
for game in ${GAMES:-Fortune Joker Triple}; do
  case $game in
    Triple) for offset in ${OFFSETS:-Early300 OnTime Late300}; do filters+=("Offsets/TripleRealClock.*/$offset"); done ;;
    Fortune|Joker) filters+=("Games/WheelRealClock.*/$game") ;;
    *) echo "unknown game $game" >&2; exit 2 ;;
  esac
done
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for i in "${!filters[@]}"; do
  TERMINAL_LIVE_DRAWS=$draws TZ=UTC QT_QPA_PLATFORM=offscreen \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/terminal-live-bus \
    "$here/tests/run_isolated.sh" "$binary" --gtest_filter="${filters[$i]}" >"$logs/$i.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
  grep -E '^(live |\[ +(OK|FAILED) \])' "$logs/$i.log" || true
  grep -A6 'Failure' "$logs/$i.log" | head -30 || true
done
exit $status
