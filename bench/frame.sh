#!/usr/bin/env bash
# The cost of one display frame during a Fortune spin (frame step plus the
# render of the changed region), beside empty frames measured in the same run.
#   bench/frame.sh [--spins N] [--by-item]
# BUILD_DIR picks the build folder (build/release by default); CORES pins the
# run to a CPU list for steadier figures (e.g. CORES=2-3).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target frame_probe >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
probe=("$build/bench/frame_probe" "$@")
if [ -n "${CORES:-}" ]; then
  probe=(taskset -c "$CORES" "${probe[@]}")
fi
"${probe[@]}" 2> >(grep -v XDG_RUNTIME_DIR >&2)
