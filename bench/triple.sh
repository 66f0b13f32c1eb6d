#!/usr/bin/env bash
# The Triple screen's figures, each beside a baseline of the same run: a
# landing-spin frame against empty-scene frames, entering Triple against
# entering Fortune, and peak RSS over 20 draws against the empty 1366 x 768
# scene (medians of 5). BUILD_DIR picks the build folder (build/release by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/release}
cmake --build "$build" --target triple_probe startup_probe >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
export XDG_CACHE_HOME="$cache"
quiet() { "$@" 2> >(grep -v XDG_RUNTIME_DIR >&2); }
quiet "$build/bench/triple_probe" frames "${@}"
quiet "$build/bench/triple_probe" entry
peak() { for _ in 1 2 3 4 5; do "$@" 2>/dev/null | awk '/^peak_rss_kib [0-9]/ {print $2}'; done | sort -n | sed -n 3p; }
# The baseline's window as big as the probe's backing store (the offscreen
# screen is smaller).
base=$(peak "$build/bench/startup_probe" --baseline --size 1366x768)
# Twenty staked draws: looks let go of and rendered again each draw settle
# by then, and the peak with them.
triple=$(peak "$build/bench/triple_probe" rss --draws 20)
python3 -c "b, t = $base, $triple; print(f'peak RSS, median of 5: empty scene {b/1024:.1f} MiB, Triple screen through 20 staked draws {t/1024:.1f} MiB (+{(t-b)/1024:.1f} MiB, target <= +25)')"
