#!/usr/bin/env bash
# Start-up to the first painted frame of the login screen, and peak memory,
# beside an empty 1366 x 768 Qt scene measured in the same run. The terminal
# runs warm (its look cache filled by an earlier run) and cold (cache emptied
# before each run); the cache lives in a private folder of this script.
set -euo pipefail
probe=${1:-build/release/bench/startup_probe}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runs=${RUNS:-30}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_CACHE_HOME="$out/cache"
empty_cache="rm -rf $XDG_CACHE_HOME"
hyperfine -N --warmup 3 --runs "$runs" --export-json "$out/t.json" \
  --prepare true --prepare true --prepare "$empty_cache" \
  -n baseline "$probe --baseline" -n warm "$probe" -n cold "$probe" >/dev/null 2>&1
median() { python3 -c "import json,sys; r=json.load(open('$out/t.json'))['results']; print([x['median'] for x in r if x['command']=='$1'][0]*1000)"; }
peak() {
  for _ in 1 2 3 4 5; do
    if [ "$1" = cold ]; then $empty_cache; fi
    "$probe" $2 2>/dev/null | awk '/peak_rss_kib/ {print $2}'
  done | sort -n | sed -n 3p
}
b=$(median baseline); w=$(median warm); c=$(median cold)
"$probe" >/dev/null 2>&1  # fills the cache for the warm peak
bm=$(peak warm --baseline); wm=$(peak warm ""); cm=$(peak cold "")
python3 - "$b" "$w" "$c" "$bm" "$wm" "$cm" <<'PY'
import sys
b, w, c, bm, wm, cm = map(float, sys.argv[1:])
print(f"start-up to first paint, median: baseline {b:.1f} ms, terminal warm {w:.1f} ms (ratio {w/b:.2f}), cold {c:.1f} ms (ratio {c/b:.2f})")
print(f"peak RSS, median of 5: baseline {bm/1024:.1f} MiB, terminal warm {wm/1024:.1f} MiB (+{(wm-bm)/1024:.1f}), cold {cm/1024:.1f} MiB (+{(cm-bm)/1024:.1f})")
PY
