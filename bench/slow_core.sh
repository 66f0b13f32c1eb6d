#!/usr/bin/env bash
# The draws of each game on a slow core: the draw probe confined to one CPU
# (taskset -c CPU, 0 unless set) at SHARE percent (25) of its time (a cgroup
# of its own: v2 cpu.max,
# or v1 cpu.cfs_quota_us, whichever this machine has; systemd-run where
# systemd runs and no cgroup folder can be made), its frames paced on the
# wall clock's 33 ms grid as a window's frame timer runs them. Prints per
# game the frames ending later than 33 ms per draw (and in the spin), the
# Triple bet posts' time after their frame was due, the CPU share per part
# and the CPU time of a whole draw. Making a cgroup needs root. SHARE=10 on
# a fast machine is about what 25 is on a slow one.
#   DRAWS=2 GAMES="triple fortune joker" SHARE=25 bench/slow_core.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/release}
draws=${DRAWS:-2}
games=${GAMES:-triple fortune joker}
share=${SHARE:-25}
cpu=${CPU:-0}  # the core it is confined to
quota=$((share * 1000))
cmake --build "$build" --target draw_frames_probe >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
probe=$(realpath "$build/bench/draw_frames_probe")

group=""
trap '[ -z "$group" ] || rmdir "$group" 2>/dev/null || true' EXIT
confine() {  # sets group and how, or fails saying why
  if [ -f /sys/fs/cgroup/cgroup.controllers ]; then
    grep -qw cpu /sys/fs/cgroup/cgroup.subtree_control || return 1
    group=/sys/fs/cgroup/terminal-slow-core-$$
    mkdir "$group" && echo "$quota 100000" > "$group/cpu.max"
    how="cgroup v2 cpu.max $quota 100000"
  elif [ -w /sys/fs/cgroup/cpu ]; then
    group=/sys/fs/cgroup/cpu/terminal-slow-core-$$
    mkdir "$group"
    echo 100000 > "$group/cpu.cfs_period_us"
    echo "$quota" > "$group/cpu.cfs_quota_us"
    how="cgroup v1 cpu.cfs_quota_us $quota per cpu.cfs_period_us 100000"
  else
    return 1
  fi
}
if confine 2>/dev/null; then
  run() { sh -c 'echo $$ > "$1/cgroup.procs" && shift && exec taskset -c "$@"' confine "$group" "$cpu" "$@"; }
elif systemctl is-system-running >/dev/null 2>&1; then
  how="systemd-run -p CPUQuota=$share% -p AllowedCPUs=$cpu"
  run() { systemd-run --quiet --wait --pipe -p CPUQuota="$share%" -p AllowedCPUs="$cpu" -E QT_QPA_PLATFORM "$@"; }
else
  echo "slow_core.sh: no cgroup can be made here and systemd is not running: nothing confines the CPU" >&2
  exit 1
fi
echo "confined by $how ($share% of a core), on CPU $cpu (taskset -c $cpu; other programs on CPU $cpu share it too), $draws draws a game"
echo
for game in $games; do
  run "$probe" "$game" --draws "$draws" --paced 2> >(grep -v XDG_RUNTIME_DIR >&2)
  # The quota at work: periods the group ran in, and those it was held back in.
  [ -z "$group" ] || echo "  cgroup cpu.stat so far: $(tr '\n' ' ' < "$group/cpu.stat")"
  echo
done
