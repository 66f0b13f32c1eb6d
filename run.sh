#!/usr/bin/env bash
# The terminal's two entry points on a fresh Debian 12 machine:
#   ./run.sh demo   install what is missing, build, start the operator stand-in
#                   and open the terminal full screen against it
#   ./run.sh test   install what is missing, build, run every test, then build
#                   and run them again under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev
  qt6-qpa-plugins qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus dbus-x11
  libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 hyperfine openssl python3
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

cores() { nproc 2>/dev/null || echo 2; }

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

run_demo() {
  build release terminal terminal-standin
  local bin=build/release
  "$bin/standin/terminal-standin" --agents standin/demo_agents.json &
  local standin=$!
  trap 'kill $standin 2>/dev/null || true' EXIT
  sleep 1
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: serving the terminal over VNC."
    echo "Open vnc://127.0.0.1:5900 in a VNC viewer (1366 x 768). Ctrl+C ends the demo."
    echo "Qt's VNC server listens on every network interface and asks no password:"
    echo "run the demo this way on a trusted network only."
    QT_QPA_PLATFORM="vnc:size=1366x768:port=5900" "$bin/src/app/terminal"
  else
    "$bin/src/app/terminal"
  fi
}

case "${1:-}" in
  demo) install_missing; run_demo ;;
  test) install_missing; run_tests ;;
  *) echo "usage: $0 demo | test" >&2; exit 2 ;;
esac
