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
figures = {name: {"wall": [], "user": [], "cpu": []} for name in commands}
for round in range(runs + 3):  # the first three rounds warm up
    for name, command in commands.items():
        if name == "cold":
            shutil.rmtree(cache, ignore_errors=True)
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # wait4: the CPU of this child alone, its threads included.
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{' '.join(command)} failed")
        if round >= 3:
            figures[name]["wall"].append(elapsed)
            figures[name]["user"].append(usage.ru_utime)
            figures[name]["cpu"].append(usage.ru_utime + usage.ru_stime)
    # The cold run ended before the cache was filled: the warm one's is put back.
    shutil.rmtree(cache, ignore_errors=True)
    shutil.copytree(filled, cache)
median = lambda t: sorted(t)[len(t) // 2] * 1000
json.dump({n: {k: median(v) for k, v in f.items()} for n, f in figures.items()}, sys.stdout)
PY
# Median of five peaks. The terminal's is taken a second after its first frame,
# once what start-up puts off has run too.
peak() {
  for _ in 1 2 3 4 5; do
    if [ "$1" = cold ]; then $empty_cache; fi
    "${@:2}" 2>/dev/null | awk '/peak_rss_kib/ {print $2}'
  done | sort -n | sed -n 3p
}
"$probe" --settled >/dev/null 2>&1  # fills the cache for the warm peak
pm=$(peak warm "$plain"); wm=$(peak warm "$probe" --settled); cm=$(peak cold "$probe" --settled)
python3 - "$out/t.json" "$runs" "$pm" "$wm" "$cm" <<'PY'
import json, sys
t = json.load(open(sys.argv[1]))
runs = int(sys.argv[2])
pm, wm, cm = (float(x) / 1024 for x in sys.argv[3:6])
print(f"start-up to first paint, medians of {runs} interleaved rounds; wall, user CPU, CPU (user + system):")
def line(label, name):
    f, p, b = t[name], t["plain"], t["linked"]
    ratios = lambda base: " ".join(f"{f[k] / base[k]:.2f}" for k in ("wall", "user", "cpu"))
    print(f"  {label:<21} {f['wall']:5.1f} {f['user']:5.1f} {f['cpu']:5.1f} ms   x plain {ratios(p)}   x linked {ratios(b)}")
line("plain Qt scene", "plain")
line("scene linking core", "linked")
line("terminal warm", "warm")
line("terminal cold", "cold")
print(f"peak RSS, median of 5: plain {pm:.1f} MiB, terminal warm {wm:.1f} MiB (+{wm - pm:.1f}), cold {cm:.1f} MiB (+{cm - pm:.1f}), both a second after the first frame")
PY
