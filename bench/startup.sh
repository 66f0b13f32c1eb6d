#!/usr/bin/env bash
# Start-up to the first painted frame of the login screen, and peak memory,
# beside an empty 1366 x 768 Qt scene measured in the same run.
set -euo pipefail
probe=${1:-build/release/bench/startup_probe}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runs=${RUNS:-30}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
hyperfine -N --warmup 3 --runs "$runs" --export-json "$out/t.json" \
  -n baseline "$probe --baseline" -n terminal "$probe" >/dev/null 2>&1
median() { python3 -c "import json,sys; r=json.load(open('$out/t.json'))['results']; print([x['median'] for x in r if x['command']=='$1'][0]*1000)"; }
peak() { for _ in 1 2 3 4 5; do "$probe" $1 2>/dev/null | awk '/peak_rss_kib/ {print $2}'; done | sort -n | sed -n 3p; }
b=$(median baseline); t=$(median terminal)
bm=$(peak --baseline); tm=$(peak "")
python3 - "$b" "$t" "$bm" "$tm" <<'PY'
import sys
b, t, bm, tm = map(float, sys.argv[1:])
print(f"start-up to first paint, median: baseline {b:.1f} ms, terminal {t:.1f} ms, ratio {t/b:.2f}")
print(f"peak RSS, median of 5: baseline {bm/1024:.1f} MiB, terminal {tm/1024:.1f} MiB, difference {(tm-bm)/1024:.1f} MiB")
PY
