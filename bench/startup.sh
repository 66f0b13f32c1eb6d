#!/usr/bin/env bash
# Start-up to the first painted frame of the login screen, and peak memory,
# beside two baselines measured in the same run: a plain empty 1366 x 768 Qt
# Widgets scene that links Qt Widgets alone (empty_scene_probe), and the same
# scene inside the terminal's own probe, which links what the terminal links. The
# terminal runs warm (its look cache filled by an earlier run) and cold (cache
# emptied before each run, as after a fresh install); the cache lives in a
# private folder of this script.
set -euo pipefail
bin=${1:-build/release/bench}
probe=$bin/startup_probe
plain=$bin/empty_scene_probe
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runs=${RUNS:-30}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_CACHE_HOME="$out/cache"
empty_cache="rm -rf $XDG_CACHE_HOME"
# A start fills the cache once its first frame is shown, so the warm runs
# follow one that ran that far.
"$probe" --settled >/dev/null 2>&1
# Rounds of one run of each, so that a change of the machine's load falls on
# all four alike; the cold run empties the cache first, untimed.
cp -a "$XDG_CACHE_HOME" "$out/filled"
python3 - "$runs" "$plain" "$probe" "$XDG_CACHE_HOME" "$out/filled" >"$out/t.json" <<'PY'
import json, os, shutil, subprocess, sys, time
runs, plain, probe, cache, filled = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
commands = {"plain": [plain], "linked": [probe, "--baseline"], "warm": [probe], "cold": [probe]}
wall = {name: [] for name in commands}
user = {name: [] for name in commands}
for round in range(runs + 3):  # the first three rounds warm up
    for name, command in commands.items():
        if name == "cold":
            shutil.rmtree(cache, ignore_errors=True)
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # wait4: the user CPU of this child alone, its threads included.
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{' '.join(command)} failed")
        if round >= 3:
            wall[name].append(elapsed)
            user[name].append(usage.ru_utime)
    # The cold run ended before the cache was filled: the warm one's is put back.
    shutil.rmtree(cache, ignore_errors=True)
    shutil.copytree(filled, cache)
median = lambda t: sorted(t)[len(t) // 2]
json.dump({n: {"wall": median(wall[n]), "user": median(user[n])} for n in commands}, sys.stdout)
PY
median() { python3 -c "import json; print(json.load(open('$out/t.json'))['$1']['$2']*1000)"; }
# Median of five peaks. The terminal's is taken a second after its first frame,
# once what start-up puts off has run too.
peak() {
  for _ in 1 2 3 4 5; do
    if [ "$1" = cold ]; then $empty_cache; fi
    "${@:2}" 2>/dev/null | awk '/peak_rss_kib/ {print $2}'
  done | sort -n | sed -n 3p
}
p=$(median plain wall); b=$(median linked wall); w=$(median warm wall); c=$(median cold wall)
pu=$(median plain user); bu=$(median linked user); wu=$(median warm user); cu=$(median cold user)
"$probe" --settled >/dev/null 2>&1  # fills the cache for the warm peak
pm=$(peak warm "$plain"); wm=$(peak warm "$probe" --settled); cm=$(peak cold "$probe" --settled)
python3 - "$p" "$b" "$w" "$c" "$pm" "$wm" "$cm" "$runs" "$pu" "$bu" "$wu" "$cu" <<'PY'
import sys
p, b, w, c, pm, wm, cm = map(float, sys.argv[1:8])
pu, bu, wu, cu = map(float, sys.argv[9:13])
print(f"start-up to first paint, median of {int(sys.argv[8])} interleaved rounds, wall (user CPU):")
print(f"  plain Qt scene {p:.1f} ms ({pu:.1f} ms); scene linking the core {b:.1f} ms ({bu:.1f} ms): {b/p:.2f} x plain ({bu/pu:.2f} x)")
print(f"  terminal warm {w:.1f} ms ({wu:.1f} ms): {w/p:.2f} x plain ({wu/pu:.2f} x), {w/b:.2f} x linked ({wu/bu:.2f} x)")
print(f"  terminal cold {c:.1f} ms ({cu:.1f} ms): {c/p:.2f} x plain ({cu/pu:.2f} x), {c/b:.2f} x linked ({cu/bu:.2f} x)")
print(f"peak RSS, median of 5: plain {pm/1024:.1f} MiB, terminal warm {wm/1024:.1f} MiB (+{(wm-pm)/1024:.1f}), cold {cm/1024:.1f} MiB (+{(cm-pm)/1024:.1f}), both a second after the first frame")
PY
