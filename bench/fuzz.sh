#!/usr/bin/env bash
# Long fuzzing runs: builds every target under tests/fuzz with clang,
# libFuzzer, AddressSanitizer and UBSan into build/fuzz, then runs each for
# the given time on a working copy of its seed corpus and prints the
# executions per target. A crash, a hang (an input running past 10 s), a
# broken invariant or memory past 2 GiB stops that target and leaves the
# input under build/fuzz/artifacts/.
#
#   bench/fuzz.sh [seconds-per-target] [target...]
#   FUZZ_JOBS=4 (build jobs)  FUZZ_PARALLEL=1 (targets run at once)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-4}
parallel=${FUZZ_PARALLEL:-1}
build=build/fuzz
if ! command -v clang++ >/dev/null; then
  echo "bench/fuzz.sh needs clang (libFuzzer comes with it): apt-get install clang" >&2
  exit 2
fi
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DTERMINAL_FUZZ_ENGINE=libfuzzer -DTERMINAL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target terminal_fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

work="$build/work"
mkdir -p "$work" "$build/artifacts"
run_one() {  # target
  local t=$1 home
  home=$(mktemp -d)
  mkdir -p "$home/run" "$work/$t" && chmod 700 "$home/run"
  env HOME="$home" XDG_DATA_HOME="$home" XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" \
      XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
      ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/tests/fuzz/$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -dict=tests/fuzz/replies.dict -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
      "$work/$t" "tests/fuzz/corpus/$t" >"$work/$t.log" 2>&1 || true
  rm -rf "$home"
}
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait

printf '%-24s %12s %10s %8s  %s\n' target executions "exec/s" corpus result
for t in "${targets[@]}"; do
  log="$work/$t.log"
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)
  rate=$(awk '/stat::average_exec_per_sec/ {print $2}' "$log" | tail -1)
  size=$(find "$work/$t" -type f | wc -l)
  if grep -q -E "^==[0-9]+==ERROR|fuzz invariant broken|Test unit written|ALARM|out-of-memory" "$log"; then
    result="FAILED: $(grep -o -E "Test unit written to [^ ]+" "$log" | tail -1 | sed 's/Test unit written to //') (see $log)"
  else
    result=ok
  fi
  printf '%-24s %12s %10s %8s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "$size" "$result"
done
