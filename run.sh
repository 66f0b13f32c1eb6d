#!/usr/bin/env bash
# The terminal's two entry points on a fresh Debian 12 machine:
#   ./run.sh demo   install what is missing, build, start the operator stand-in
#                   and open the terminal full screen against it
#   ./run.sh test   install what is missing, build, run every test, then build
#                   and run them again under AddressSanitizer and UBSan
#   ./run.sh package  build the Debian package (build/package/*.deb); the
#                   defaults of its settings file and its maintainer are CMake
#                   cache variables, e.g.
#                   TERMINAL_API_BASE=https://api.example ./run.sh package
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev
  qt6-qpa-plugins libqt6sql6-sqlite qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus dbus-x11
  libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 openssl python3
  xvfb xserver-xephyr x11-utils x11-xserver-utils x11vnc xdotool openbox weston qt6-wayland
  dpkg-dev file desktop-file-utils iproute2 lintian adduser systemd
  libzint-dev cups-daemon cups-client poppler-utils zbar-tools
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

cores() { echo "${TERMINAL_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }  # TERMINAL_JOBS: fewer on a shared machine

build() {  # preset [targets...]
  local preset=$1; shift
  cmake --preset "$preset" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" -j "$(cores)" --target "$@"
  else
    cmake --build --preset "$preset" -j "$(cores)"
  fi
}

run_tests() {
  build release
  ctest --preset release -j "$(cores)"
  build asan
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$(cores)"
}

# Without a display the terminal runs on a private X server (no window
# manager: the window covers the screen by itself) and x11vnc shares that
# screen on the loopback interface only. Sets VNC_PORT.
serve_private_screen() {  # folder for logs
  local dir=$1 display="" port=""
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
  children+=($!)
  for _ in $(seq 100); do display=$(cat "$dir/display" 2>/dev/null || true); [ -n "$display" ] && break; sleep 0.1; done
  [ -n "$display" ] || { echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; return 1; }
  x11vnc -display ":$display" -localhost -autoport 5900 -nopw -forever -shared \
         >"$dir/vnc.log" 2>&1 &
  children+=($!)
  for _ in $(seq 100); do
    port=$(sed -n 's/^PORT=\([0-9]*\)$/\1/p' "$dir/vnc.log" 2>/dev/null || true); [ -n "$port" ] && break; sleep 0.1
  done
  [ -n "$port" ] || { echo "x11vnc did not start:" >&2; cat "$dir/vnc.log" >&2; return 1; }
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
  VNC_PORT=$port
}

run_demo() {
  build release terminal terminal-standin
  local bin=build/release
  demo_dir=$(mktemp -d)
  children=()
  trap 'kill "${children[@]}" 2>/dev/null || true; rm -rf "$demo_dir"' EXIT
  "$bin/standin/terminal-standin" --agents standin/demo_agents.json &
  children+=($!)
  sleep 1
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    serve_private_screen "$demo_dir"
    echo "No display found: serving the terminal over VNC on this machine only."
    echo "Open vnc://127.0.0.1:$VNC_PORT in a VNC viewer (1366 x 768); from another machine,"
    echo "tunnel it first (ssh -L $VNC_PORT:127.0.0.1:$VNC_PORT). Ctrl+C ends the demo."
  fi
  "$bin/src/app/terminal"
}

# Its own build folder, so the settings of a package never reach the demo's
# or the tests' build; a setting not given falls back to its default.
run_package() {
  local settings=() name
  for name in TERMINAL_API_BASE TERMINAL_GAME_SERVER TERMINAL_PACKAGE_MAINTAINER; do
    if [ -n "${!name:-}" ]; then settings+=("-D$name=${!name}"); else settings+=("-U$name"); fi
  done
  # One commit, one package: every date in it (the changelog, the archive's
  # files, the resources compiled in) is the commit's.
  SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
  export SOURCE_DATE_EPOCH
  cmake --preset package "${settings[@]}" >/dev/null
  cmake --build --preset package -j "$(cores)" --target terminal tavrel-journal tavrel-check
  (cd build/package && cpack)
  echo "Package: $(ls build/package/*.deb)"
}

case "${1:-}" in
  demo) install_missing; run_demo ;;
  test) install_missing; run_tests ;;
  package) install_missing; run_package ;;
  *) echo "usage: $0 demo | test | package" >&2; exit 2 ;;
esac
