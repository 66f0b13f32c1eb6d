#!/usr/bin/env bash
# Every display frame of whole draws of each game (entering, betting with
# stakes laid, the close, the spin, the result, the next draw's opening),
# beside empty-scene frames of the same run: median, p99, max and the frames
# over 8.25 ms (a quarter of the 33 ms budget) per part, over DRAWS (10)
# draws, the slowest frames listed; the CPU time of a whole draw; then peak
# RSS through 20 draws of each game beside the empty 1366 x 768 scene of
# `startup_probe --baseline` (medians of 3), with no disk cache and with a
# warm one. DISK_CACHE=1 keeps rendered looks on disk as the installed
# terminal does. BUILD_DIR picks the build folder.
#   DRAWS=10 GAMES="triple fortune joker" bench/draws.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/release}
draws=${DRAWS:-10}
games=${GAMES:-triple fortune joker}
cmake --build "$build" --target draw_frames_probe startup_probe >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
export XDG_CACHE_HOME="$cache"
extra=()
[ -z "${DISK_CACHE:-}" ] || extra+=(--disk-cache)
probe="$build/bench/draw_frames_probe"
for game in $games; do
  "$probe" "$game" --draws "$draws" --slowest 5 "${extra[@]}" 2> >(grep -v XDG_RUNTIME_DIR >&2) | grep -v '^peak_rss_kib'
done
peak() { for _ in 1 2 3; do "$@" 2>/dev/null | awk '/^peak_rss_kib [0-9]/ {print $2}'; done | sort -n | sed -n 2p; }
base=$(peak "$build/bench/startup_probe" --baseline --size 1366x768)
echo "peak RSS through 20 draws, median of 3, over the empty 1366 x 768 scene ($((base / 1024)) MiB; target +20 MiB);"
echo "warm: rendered looks read from a disk cache an earlier run filled, as the installed terminal runs after its first start:"
for game in $games; do
  rss=$(peak "$probe" "$game" --draws 20 --no-baselines "${extra[@]}")
  mkdir -p "$cache/warm-$game"
  "$probe" "$game" --draws 1 --no-baselines --cache-dir "$cache/warm-$game" >/dev/null 2>&1
  warm=$(peak "$probe" "$game" --draws 20 --no-baselines --cache-dir "$cache/warm-$game")
  python3 -c "b, r, w = $base, $rss, $warm; print(f'  $game: {r/1024:.1f} MiB (+{(r-b)/1024:.1f} MiB), warm {w/1024:.1f} MiB (+{(w-b)/1024:.1f} MiB)')"
done
